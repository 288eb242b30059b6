/*
 * Ties an operator's three text values to the table and key named in the class information, under
 * the same names that DefineFields registers.
 */
#pragma once

#include "TMVEntityModel.h"

// One health-plan operator (table OPERADORA), keyed by its Registro ANS.
class TOperadoraModel : public TMVEntity<TOperadoraModel>
{
    // No key is generated: the Registro ANS has to be set before an insert.
    Q_GADGET
    Q_CLASSINFO("TableName", "Operadora")
    Q_CLASSINFO("Key", "Operadora_ID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(QString Operadora_ID MEMBER FOperadora_ID)
    Q_PROPERTY(QString CNPJ MEMBER FCNPJ)
    Q_PROPERTY(QString Nome MEMBER FNome)
    MV_COLUMN(QString, Operadora_ID)
    MV_COLUMN(QString, CNPJ)
    MV_COLUMN(QString, Nome)

public:
    void DefineFields() override;
};
