/*
 * Supplies the link editor with its select, delete and insert statements for MovimentoVinculo, all
 * keyed by the movement as :pID, with the plan as :pPlano_ID.
 */
#include "TGerenciarVinculoMovimento.h"

QString TGerenciarVinculoMovimento::SqlSelecionarVinculos() const
{
    return QStringLiteral("select * from MovimentoVinculo where Movimento_ID = :pID");
}

QString TGerenciarVinculoMovimento::SqlExcluirVinculos() const
{
    return QStringLiteral("delete from MovimentoVinculo where Movimento_ID = :pID");
}

QString TGerenciarVinculoMovimento::SqlInserirVinculo() const
{
    return QStringLiteral("insert into MovimentoVinculo(Movimento_ID, Plano_ID) values (:pID, :pPlano_ID)");
}
