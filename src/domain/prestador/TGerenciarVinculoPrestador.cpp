/*
 * Supplies the base editor's three statements for PrestadorVinculo: the provider is bound as :pID
 * in each, and the insert, run once per ticked plan, also takes :pPlano_ID.
 */
#include "TGerenciarVinculoPrestador.h"

QString TGerenciarVinculoPrestador::SqlSelecionarVinculos() const
{
    return QStringLiteral("select * from PrestadorVinculo where Prestador_ID = :pID");
}

QString TGerenciarVinculoPrestador::SqlExcluirVinculos() const
{
    return QStringLiteral("delete from PrestadorVinculo where Prestador_ID = :pID");
}

QString TGerenciarVinculoPrestador::SqlInserirVinculo() const
{
    return QStringLiteral("insert into PrestadorVinculo(Prestador_ID, Plano_ID) values (:pID, :pPlano_ID)");
}
