#pragma once

#include "TMVEntityModel.h"

// One link line of an import file staged in PRESTADORTMPVINCULO: the staged
// provider, the plan type and code the file gives and the plan they resolve to.
class TPrestadorVinculoTmpModel : public TMVEntity<TPrestadorVinculoTmpModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "PrestadorTMPVinculo")
    Q_CLASSINFO("Key", "PrestadorTMPVinculoID")
    Q_CLASSINFO("KeyGenerator", "None")
    Q_PROPERTY(int PrestadorTMPVinculoID MEMBER FPrestadorTMPVinculoID)
    Q_PROPERTY(int PrestadorTMPID MEMBER FPrestadorTMPID)
    Q_PROPERTY(QString TipoPlanoID MEMBER FTipoPlanoID)
    Q_PROPERTY(QString CodigoPlano MEMBER FCodigoPlano)
    Q_PROPERTY(QString OperadoraID MEMBER FOperadoraID)
    Q_PROPERTY(int PlanoID MEMBER FPlanoID)
    MV_COLUMN(int, PrestadorTMPVinculoID)
    MV_COLUMN(int, PrestadorTMPID)
    MV_COLUMN(QString, TipoPlanoID)
    MV_COLUMN(QString, CodigoPlano)
    MV_COLUMN(QString, OperadoraID)
    MV_COLUMN(int, PlanoID)

public:
    void DefineFields() override;
};
