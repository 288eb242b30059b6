#pragma once

#include "TMVEntityModel.h"

#include <QDate>

// One establishment of the local copy of the national CNES register (table
// CNES of the register file). The table has no key the entity layer uses.
class TCNESModel : public TMVEntity<TCNESModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "CNES")
    Q_PROPERTY(QString CNES MEMBER FCNES)
    Q_PROPERTY(QString RazaoSocial MEMBER FRazaoSocial)
    Q_PROPERTY(QString NomeFantasia MEMBER FNomeFantasia)
    Q_PROPERTY(QString CNPJ MEMBER FCNPJ)
    Q_PROPERTY(int Municipio_ID MEMBER FMunicipio_ID)
    Q_PROPERTY(QString UF MEMBER FUF)
    Q_PROPERTY(QDate DtInclusao MEMBER FDtInclusao)
    Q_PROPERTY(QString Urgencia24H MEMBER FUrgencia24H)
    Q_PROPERTY(QString Inclusao_Manual MEMBER FInclusao_Manual)
    MV_COLUMN(QString, CNES)
    MV_COLUMN(QString, RazaoSocial)
    MV_COLUMN(QString, NomeFantasia)
    MV_COLUMN(QString, CNPJ)
    MV_COLUMN(int, Municipio_ID)
    MV_COLUMN(QString, UF)
    MV_COLUMN(QDate, DtInclusao)
    MV_COLUMN(QString, Urgencia24H)
    MV_COLUMN(QString, Inclusao_Manual)

public:
    void DefineFields() override;
};
