/*
 * Answers from the MovimentoVinculo table which plans are linked to which movements. Each method
 * runs a single parameterised query on the connection of the DAL and keeps nothing between calls.
 * The lists follow MovimentoVinculo_ID, so ListByMovimento and ListByCompetencia give the plans of
 * a movement in the same order.
 */
#include "TMovimentoVinculoDAL.h"

#include "TMVQuery.h"

bool TMovimentoVinculoDAL::ExisteMovimentoVinculado(int Plano_ID)
{
    TMVQuery query(QStringLiteral("Select plano_ID from MovimentoVinculo where Plano_ID = :pPlano_ID"), Connection());
    query.ParamByName(QStringLiteral("pPlano_ID"), Plano_ID);
    query.Open();
    return !query.Eof();
}

QList<int> TMovimentoVinculoDAL::ListByMovimento(int Movimento_ID)
{
    TMVQuery query(QStringLiteral("select Plano_ID from MovimentoVinculo where Movimento_ID = :pMovimento_ID "
                                  "order by MovimentoVinculo_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pMovimento_ID"), Movimento_ID);
    query.Open();
    QList<int> planos;
    for (; !query.Eof(); query.Next())
        planos.append(query.AsInteger(QStringLiteral("Plano_ID")));
    return planos;
}

QHash<int, QList<int>> TMovimentoVinculoDAL::ListByCompetencia(int OperadoraCompetencia_ID)
{
    // The link row holds no competence, so the join to Movimento is what narrows the result to
    // one.
    TMVQuery query(QStringLiteral("select v.Movimento_ID, v.Plano_ID from MovimentoVinculo v "
                                  "inner join Movimento m on m.Movimento_ID = v.Movimento_ID "
                                  "where m.OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
                                  "order by v.Movimento_ID, v.MovimentoVinculo_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), OperadoraCompetencia_ID);
    query.Open();
    QHash<int, QList<int>> result;
    // The column positions are looked up once before the loop, sparing a search by name on every
    // row.
    const int movimento = query.ColumnIndex(QStringLiteral("Movimento_ID"));
    const int plano = query.ColumnIndex(QStringLiteral("Plano_ID"));
    // operator[] creates the list on the first link of a movement; rows (10, 3), (10, 5), (11, 3)
    // give 10 -> {3, 5} and 11 -> {3}.
    for (; !query.Eof(); query.Next())
        result[query.Value(movimento).toInt()].append(query.Value(plano).toInt());
    return result;
}
