/*
 * Looks plans up by operator, type and code, and looks for links to a plan by its Plano_ID. The
 * lookups read their result here and return a plain answer, while the list methods return the open
 * query for the caller to walk through. Type and code are compared by the database, so its own
 * rules decide whether letter case matters; TPlanoLocalizacao compares again for that reason.
 */
#include "TPlanoDAL.h"

#include "MVData.h"

bool TPlanoDAL::Exists(
    const QString &operadoraId, const QString &tipoPlanoId, const QString &codigoPlano)
{
    auto query = MVData::CreateQuery(
        QStringLiteral(
            "select count(Plano_ID) as Qtd from Plano where Operadora_ID = :pOperadora_ID "
            "and TipoPlano_ID = :pTipoPlanoID and CodigoPlano = :pCodigoPlano"),
        Connection());
    query->ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query->ParamByName(QStringLiteral("pTipoPlanoID"), tipoPlanoId);
    query->ParamByName(QStringLiteral("pCodigoPlano"), codigoPlano);
    query->Open();
    // A count without grouping returns one row even when no plan matches, with Qtd at 0, so the
    // number decides and not the presence of a row.
    return !query->Eof() && query->AsInteger(QStringLiteral("Qtd")) > 0;
}

std::unique_ptr<TPlanoModel> TPlanoDAL::Find(
    const QString &operadoraId, const QString &tipoPlanoId, const QString &codigoPlano)
{
    auto query
        = MVData::CreateQuery(QStringLiteral("select * from Plano where Operadora_ID = "
                                             ":pOperadora_ID and TipoPlano_ID = :pTipoPlano_ID "
                                             "and CodigoPlano = :pCodigoPlano"),
            Connection());
    query->ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query->ParamByName(QStringLiteral("pTipoPlano_ID"), tipoPlanoId);
    query->ParamByName(QStringLiteral("pCodigoPlano"), codigoPlano);
    query->Open();
    // No match gives a null pointer. If more than one row matched, the first one delivered would
    // be used, as the query sets no order.
    if (query->Eof())
        return nullptr;
    auto plano = std::make_unique<TPlanoModel>();
    plano->GetValuesFromDataset(query->Record());
    return plano;
}

bool TPlanoDAL::ExistePrestadorVinculado(int planoId)
{
    auto query = MVData::CreateQuery(
        QStringLiteral("Select plano_ID from PrestadorVinculo where Plano_ID = :pPlano_ID"),
        Connection());
    query->ParamByName(QStringLiteral("pPlano_ID"), planoId);
    query->Open();
    // One linked row is enough to answer, so the links are not counted.
    return !query->Eof();
}

// TPlanoExclusao asks this second, once no provider link was found.
bool TPlanoDAL::ExisteMovimentoVinculado(int planoId)
{
    auto query = MVData::CreateQuery(
        QStringLiteral("Select plano_ID from MovimentoVinculo where Plano_ID = :pPlano_ID"),
        Connection());
    query->ParamByName(QStringLiteral("pPlano_ID"), planoId);
    query->Open();
    return !query->Eof();
}

std::unique_ptr<TMVQuery> TPlanoDAL::ListaPlanos(const QString &operadoraId)
{
    auto query
        = MVData::CreateQuery(QStringLiteral("select * from Plano where Operadora_ID = "
                                             ":pOperadora_ID order by TipoPlano_ID, CodigoPlano"),
            Connection());
    query->ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query->Open();
    // The caller owns the query, which is already open; for an operator without plans it stands at
    // its end from the start.
    return query;
}

std::unique_ptr<TMVQuery> TPlanoDAL::PrestadoresDoPlano(int planoId)
{
    // Each link gives one row with the columns of both tables, so prestador_ID comes twice. No
    // order is set, so callers cannot count on one; TPlanoLista::PrestadoresVinculados names its
    // columns and sorts by razaosocial instead.
    auto query = MVData::CreateQuery(
        QStringLiteral("Select * from prestador inner join prestadorvinculo "
                       "on prestador.prestador_ID = prestadorVinculo.prestador_ID "
                       " where prestadorVinculo.plano_id = :pPlano_id"),
        Connection());
    query->ParamByName(QStringLiteral("pPlano_id"), planoId);
    query->Open();
    return query;
}
