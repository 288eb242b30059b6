/*
 * Stages link rows through a cache and one reusable insert statement, and reads them back grouped
 * by provider. InsertCache only queues unless told to commit, so ListarPlanosOperadora finds just
 * the rows Gravar has already written.
 */
#include "TPrestadorVinculoTmpDAL.h"

#include "TImportaComando.h"
#include "TMVQuery.h"

TPrestadorVinculoTmpDAL::~TPrestadorVinculoTmpDAL() = default;

void TPrestadorVinculoTmpDAL::InsertCache(const TPrestadorVinculoTmpModel &Model, bool Commit)
{
    FCache.append(Model);
    if (Commit)
        Gravar();
}

void TPrestadorVinculoTmpDAL::Gravar()
{
    if (FCache.isEmpty())
        return;
    // The statement is created at the first write that has rows and then reused for later blocks.
    if (!FInsert)
        FInsert = std::make_unique<TImportaComando>(Connection(),
            QStringLiteral(
                "insert into PrestadorTMPVinculo (PrestadorTMPVinculoID, OperadoraID, "
                "PrestadorTMPID, TipoPlanoID, CodigoPlano, PlanoID) values (?, ?, ?, ?, ?, ?)"));
    TImportaComando &insert = *FInsert;
    for (const TPrestadorVinculoTmpModel &m : std::as_const(FCache)) {
        // Positions follow the column list of the insert, so both must change together.
        insert.Bind(0, m.PrestadorTMPVinculoID());
        insert.Bind(1, m.OperadoraID());
        insert.Bind(2, m.PrestadorTMPID());
        insert.Bind(3, m.TipoPlanoID());
        insert.Bind(4, m.CodigoPlano());
        insert.Bind(5, m.PlanoID());
        insert.Executar();
    }
    // Reached only after every row went through; an exception in the loop leaves the cache filled.
    FCache.clear();
}

QHash<int, QList<int>> TPrestadorVinculoTmpDAL::ListarPlanosOperadora(const QString &OperadoraID)
{
    TMVQuery query(
        QStringLiteral("select PrestadorTMPID, PlanoID from PrestadorTMPVinculo "
                       "where OperadoraID = :pOperadoraID order by PrestadorTMPVinculoID"),
        Connection());
    query.ParamByName(QStringLiteral("pOperadoraID"), OperadoraID);
    query.Open();
    QHash<int, QList<int>> planos;
    // Rows (1, 10), (1, 12), (2, 10) give 1 -> [10, 12] and 2 -> [10]; a provider without links
    // has no key.
    for (; !query.Eof(); query.Next())
        planos[query.AsInteger(QStringLiteral("PrestadorTMPID"))].append(
            query.AsInteger(QStringLiteral("PlanoID")));
    return planos;
}
