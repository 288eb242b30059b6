#pragma once

#include "TMVQuery.h"
#include "TPlanoBaseDAL.h"

#include <memory>

class TPlanoDAL : public TPlanoBaseDAL
{
public:
    using TPlanoBaseDAL::Exists;
    using TPlanoBaseDAL::Find;
    using TPlanoBaseDAL::TPlanoBaseDAL;

    // Whether the operator has a plan of that type and code.
    bool Exists(const QString &operadoraId, const QString &tipoPlanoId, const QString &codigoPlano);
    // The operator's plan of that type and code, or none.
    std::unique_ptr<TPlanoModel> Find(
        const QString &operadoraId, const QString &tipoPlanoId, const QString &codigoPlano);

    // Plan in use: linked to a provider, or to a movement.
    bool ExistePrestadorVinculado(int planoId);
    bool ExisteMovimentoVinculado(int planoId);

    // Opened queries for the plan screens: the operator's plans ordered by
    // type and code; the providers linked to a plan.
    std::unique_ptr<TMVQuery> ListaPlanos(const QString &operadoraId);
    std::unique_ptr<TMVQuery> PrestadoresDoPlano(int planoId);
};
