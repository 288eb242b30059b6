#pragma once

#include "TMVBaseDAL.h"
#include "TMovimentoVinculo.h"

#include <QHash>
#include <QList>

// Movement-plan links. The link editor (TGerenciarVinculoMovimento) and
// TLUMOLib::SalvarVinculo write them; this class answers the questions others
// ask about them.
class TMovimentoVinculoDAL : public TMVBaseDAL<TMovimentoVinculo>
{
public:
    using TMVBaseDAL<TMovimentoVinculo>::TMVBaseDAL;

    // The plan is linked by some movement (a plan in use may not be deleted).
    bool ExisteMovimentoVinculado(int Plano_ID);
    // Plans linked by one movement, in link order.
    QList<int> ListByMovimento(int Movimento_ID);
    // Plans linked by each movement of the competence, keyed by Movimento_ID
    // (movements without links are absent), in one query.
    QHash<int, QList<int>> ListByCompetencia(int OperadoraCompetencia_ID);
};
