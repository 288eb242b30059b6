/*
 * Adds single provider-plan links and answers questions about them, with parameterised SQL on the
 * DAL's connection. A link is known by its pair of provider and plan; its own key serves to order
 * the lists. Insert does not look for an existing pair, so a caller that must not repeat one asks
 * Exists first.
 */
#include "TPrestadorVinculoDAL.h"

#include "TMVQuery.h"

// Compares the pair and ignores PrestadorVinculo_ID, so a link that was not saved yet can be
// tested.
bool TPrestadorVinculoDAL::Exists(const TPrestadorVinculo &PrestadorVinculo)
{
    TMVQuery query(QStringLiteral("Select * from PrestadorVinculo where Prestador_ID = :pPrestador_ID "
                                  "and Plano_ID = :pPlano_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pPrestador_ID"), PrestadorVinculo.Prestador_ID());
    query.ParamByName(QStringLiteral("pPlano_ID"), PrestadorVinculo.Plano_ID());
    query.Open();
    return !query.Eof();
}

// The key column is left out of the statement for the database to fill. The new key is not read
// back, and the argument stays unchanged.
void TPrestadorVinculoDAL::Insert(const TPrestadorVinculo &PrestadorVinculo)
{
    TMVQuery query(QStringLiteral("Insert into PrestadorVinculo (Prestador_ID, Plano_ID) values "
                                  "(:pPrestador_ID, :pPlano_ID)"),
                   Connection());
    query.ParamByName(QStringLiteral("pPrestador_ID"), PrestadorVinculo.Prestador_ID());
    query.ParamByName(QStringLiteral("pPlano_ID"), PrestadorVinculo.Plano_ID());
    query.Execute();
}

// A link from a provider of any operator counts. One row answers the question, so nothing is
// counted.
bool TPrestadorVinculoDAL::ExistePrestadorVinculado(int Plano_ID)
{
    TMVQuery query(QStringLiteral("Select plano_ID from PrestadorVinculo where Plano_ID = :pPlano_ID"), Connection());
    query.ParamByName(QStringLiteral("pPlano_ID"), Plano_ID);
    query.Open();
    return !query.Eof();
}

// Plans come in the order of the link key. The list is empty both for a provider without links and
// for a key that does not exist.
QList<int> TPrestadorVinculoDAL::ListByPrestador(int Prestador_ID)
{
    TMVQuery query(QStringLiteral("select Plano_ID from PrestadorVinculo where Prestador_ID = :pPrestador_ID "
                                  "order by PrestadorVinculo_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pPrestador_ID"), Prestador_ID);
    query.Open();
    QList<int> planos;
    for (; !query.Eof(); query.Next())
        planos.append(query.AsInteger(QStringLiteral("Plano_ID")));
    return planos;
}

// The link row carries no operator, hence the join to Prestador. A provider without links gets no
// entry in the result, so a missing key means "no plans".
QHash<int, QList<int>> TPrestadorVinculoDAL::ListByOperadora(const QString &Operadora_ID)
{
    TMVQuery query(QStringLiteral("select v.Prestador_ID, v.Plano_ID from PrestadorVinculo v "
                                  "inner join Prestador p on p.Prestador_ID = v.Prestador_ID "
                                  "where p.Operadora_ID = :pOperadora_ID "
                                  "order by v.Prestador_ID, v.PrestadorVinculo_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pOperadora_ID"), Operadora_ID);
    query.Open();
    QHash<int, QList<int>> result;
    // operator[] creates the list at a provider's first link: rows (7, 1), (7, 3), (9, 1) give 7 →
    // [1, 3] and 9 → [1].
    for (; !query.Eof(); query.Next())
        result[query.AsInteger(QStringLiteral("Prestador_ID"))].append(query.AsInteger(QStringLiteral("Plano_ID")));
    return result;
}
