#pragma once

#include "TMVEntityModel.h"

// One row of the municipality register (table MUNICIPIO): the IBGE code with
// its check digit, the name, the federation unit and the country.
class TMunicipioModel : public TMVEntity<TMunicipioModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "Municipio")
    Q_CLASSINFO("Key", "Municipio_ID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(int Municipio_ID MEMBER FMunicipio_ID)
    Q_PROPERTY(QString Nome MEMBER FNome)
    Q_PROPERTY(int UF_ID MEMBER FUF_ID)
    Q_PROPERTY(int Pais_ID MEMBER FPais_ID)
    MV_COLUMN(int, Municipio_ID)
    MV_COLUMN(QString, Nome)
    MV_COLUMN(int, UF_ID)
    MV_COLUMN(int, Pais_ID)

public:
    void DefineFields() override;
};
