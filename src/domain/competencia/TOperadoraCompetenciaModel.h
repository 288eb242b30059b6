#pragma once

#include "TMVEntityModel.h"

// One filing period of an operator (table OPERADORACOMPETENCIA): a competence
// (year and month, six digits) plus a batch number, and the fee-exemption
// declarations ("S"/"N") for inclusions, alterations and linkings.
class TOperadoraCompetenciaModel : public TMVEntity<TOperadoraCompetenciaModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "OperadoraCompetencia")
    Q_CLASSINFO("Key", "OperadoraCompetencia_ID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(int OperadoraCompetencia_ID MEMBER FOperadoraCompetencia_ID)
    Q_PROPERTY(QString Operadora_ID MEMBER FOperadora_ID)
    Q_PROPERTY(QString Competencia MEMBER FCompetencia)
    Q_PROPERTY(int Lote MEMBER FLote)
    Q_PROPERTY(QString IsencaoOnusInclusao MEMBER FIsencaoOnusInclusao)
    Q_PROPERTY(QString IsencaoOnusAlteracao MEMBER FIsencaoOnusAlteracao)
    Q_PROPERTY(QString IsencaoOnusVinculacao MEMBER FIsencaoOnusVinculacao)
    MV_COLUMN(int, OperadoraCompetencia_ID)
    MV_COLUMN(QString, Operadora_ID)
    MV_COLUMN(QString, Competencia)
    MV_COLUMN(int, Lote)
    MV_COLUMN(QString, IsencaoOnusInclusao)
    MV_COLUMN(QString, IsencaoOnusAlteracao)
    MV_COLUMN(QString, IsencaoOnusVinculacao)

public:
    void DefineFields() override;
};
