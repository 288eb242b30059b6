#pragma once

#include "TMVEntityModel.h"

// A plan linked by a movement (table MOVIMENTOVINCULO). The key comes from
// the database's generator.
class TMovimentoVinculoModel : public TMVEntity<TMovimentoVinculoModel>
{
    Q_GADGET
    Q_CLASSINFO("TableName", "MovimentoVinculo")
    Q_CLASSINFO("Key", "MovimentoVinculo_ID")
    Q_CLASSINFO("KeyGenerator", "IdentityOrSequence")
    Q_PROPERTY(int MovimentoVinculo_ID MEMBER FMovimentoVinculo_ID)
    Q_PROPERTY(int Movimento_ID MEMBER FMovimento_ID)
    Q_PROPERTY(int Plano_ID MEMBER FPlano_ID)
    MV_COLUMN(int, MovimentoVinculo_ID)
    MV_COLUMN(int, Movimento_ID)
    MV_COLUMN(int, Plano_ID)
};
