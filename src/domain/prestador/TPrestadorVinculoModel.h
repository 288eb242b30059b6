#pragma once

#include "TMVEntityModel.h"

// A link of a provider to one of the operator's plans (table
// PRESTADORVINCULO). The key comes from the database's generator.
class TPrestadorVinculoModel : public TMVEntity<TPrestadorVinculoModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "PrestadorVinculo")
    Q_CLASSINFO("Key", "PrestadorVinculo_ID")
    Q_CLASSINFO("KeyGenerator", "IdentityOrSequence")
    Q_PROPERTY(int PrestadorVinculo_ID MEMBER FPrestadorVinculo_ID)
    Q_PROPERTY(int Prestador_ID MEMBER FPrestador_ID)
    Q_PROPERTY(int Plano_ID MEMBER FPlano_ID)
    MV_COLUMN(int, PrestadorVinculo_ID)
    MV_COLUMN(int, Prestador_ID)
    MV_COLUMN(int, Plano_ID)
};
