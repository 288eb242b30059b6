#pragma once

#include "TMVEntityModel.h"

// One health plan of an operator (table PLANO): its type ("RPS" or "SCPA"),
// its number or code, its name and the flags ("S"/"N") of hospital,
// outpatient and dental segmentation, no beneficiaries and inactive.
class TPlanoModel : public TMVEntity<TPlanoModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "Plano")
    Q_CLASSINFO("Key", "Plano_ID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(int Plano_ID MEMBER FPlano_ID)
    Q_PROPERTY(QString Operadora_ID MEMBER FOperadora_ID)
    Q_PROPERTY(QString TipoPlano_ID MEMBER FTipoPlano_ID)
    Q_PROPERTY(QString CodigoPlano MEMBER FCodigoPlano)
    Q_PROPERTY(QString Nome MEMBER FNome)
    Q_PROPERTY(QString SemBeneficiario MEMBER FSemBeneficiario)
    Q_PROPERTY(QString Hospitalar MEMBER FHospitalar)
    Q_PROPERTY(QString Ambulatorial MEMBER FAmbulatorial)
    Q_PROPERTY(QString Odontologico MEMBER FOdontologico)
    Q_PROPERTY(QString Inativo MEMBER FInativo)
    MV_COLUMN(int, Plano_ID)
    MV_COLUMN(QString, Operadora_ID)
    MV_COLUMN(QString, TipoPlano_ID)
    MV_COLUMN(QString, CodigoPlano)
    MV_COLUMN(QString, Nome)
    MV_COLUMN(QString, SemBeneficiario)
    MV_COLUMN(QString, Hospitalar)
    MV_COLUMN(QString, Ambulatorial)
    MV_COLUMN(QString, Odontologico)
    MV_COLUMN(QString, Inativo)

public:
    void DefineFields() override;
};
