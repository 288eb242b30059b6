#pragma once

#include "TMVBaseDAL.h"
#include "TPrestadorVinculo.h"

#include <QHash>
#include <QList>

// Provider-plan links. The link editor (TGerenciarVinculoPrestador) rewrites
// a provider's links as a whole; this class adds single links and answers
// questions about them.
class TPrestadorVinculoDAL : public TMVBaseDAL<TPrestadorVinculo>
{
public:
    using TMVBaseDAL<TPrestadorVinculo>::TMVBaseDAL;

    // The provider is already linked to the plan.
    bool Exists(const TPrestadorVinculo &PrestadorVinculo);
    using TMVBaseDAL<TPrestadorVinculo>::Exists;
    // The database's generator gives the key.
    void Insert(const TPrestadorVinculo &PrestadorVinculo);
    // The plan is linked to some provider (a plan in use may not be deleted).
    bool ExistePrestadorVinculado(int Plano_ID);
    QList<int> ListByPrestador(int Prestador_ID);
    // Plans linked to each provider of the operator, keyed by Prestador_ID, in
    // one query.
    QHash<int, QList<int>> ListByOperadora(const QString &Operadora_ID);
};
