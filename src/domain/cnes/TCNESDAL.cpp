/*
 * Looks up register entries by code or by CNPJ, and treats a missing entry as an answer, not as an
 * error. The single look-ups bind their parameters and hand the query to First, which opens it and
 * converts one row, while FindMany splits a long list of codes into several statements. Values
 * wider than their column are dropped before they are bound.
 */
#include "TCNESDAL.h"

#include "MVDate.h"
#include "TMVColumnMap.h"
#include "TMVQuery.h"

namespace {

// Widths of the register's key columns: a longer value matches no row, and
// bound as it is the engine would refuse the statement with a truncation
// error instead of answering "not found".
constexpr qsizetype LarguraCNES = 7;
constexpr qsizetype LarguraCNPJ = 15;

} // namespace

TCNES TCNESDAL::FromQuery(const TMVQuery &query)
{
    TCNES cnes;
    cnes.GetValuesFromDataset(query.Record());
    return cnes;
}

// The parameters must be bound before this call, because it opens the query. Rows after the first
// are ignored.
std::optional<TCNES> TCNESDAL::First(TMVQuery &query)
{
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return FromQuery(query);
}

std::optional<TCNES> TCNESDAL::Find(const QString &cnes)
{
    if (cnes.size() > LarguraCNES)
        return std::nullopt;
    TMVQuery query(QStringLiteral("Select * From CNES where CNES = :pCNES"), Connection());
    query.ParamByName(QStringLiteral("pCNES"), cnes);
    return First(query);
}

std::optional<TCNES> TCNESDAL::FindCNPJ(const QString &cnpj)
{
    if (cnpj.size() > LarguraCNPJ)
        return std::nullopt;
    // No order is asked for, so when several entries share a CNPJ the engine decides which one
    // comes first; FindCNPJMunicipio narrows the choice by municipality.
    TMVQuery query(QStringLiteral("Select * From CNES where CNPJ = :pCNPJ"), Connection());
    query.ParamByName(QStringLiteral("pCNPJ"), cnpj);
    return First(query);
}

std::optional<TCNES> TCNESDAL::FindCNPJMunicipio(const QString &cnpj, int MunicipioID)
{
    if (cnpj.size() > LarguraCNPJ)
        return std::nullopt;
    TMVQuery query(QStringLiteral("Select * From CNES where CNPJ = :pCNPJ and Municipio_ID = :pMunicipio_ID"),
                   Connection());
    query.ParamByName(QStringLiteral("pCNPJ"), cnpj);
    query.ParamByName(QStringLiteral("pMunicipio_ID"), MunicipioID);
    return First(query);
}

bool TCNESDAL::Exists(const QString &cnes)
{
    if (cnes.size() > LarguraCNES)
        return false;
    // Only the key column is fetched, as no entity is built from the row.
    TMVQuery query(QStringLiteral("Select CNES from CNES where cnes = :pCnes"), Connection());
    query.ParamByName(QStringLiteral("pCnes"), cnes);
    query.Open();
    return !query.Eof();
}

QString TCNESDAL::GetDtAtualizacaoStr()
{
    TMVQuery query(QStringLiteral("select * from VERSAO"), Connection());
    query.Open();
    if (query.Eof())
        return QString();
    return MVDate::ToString(query.FieldByName(QStringLiteral("DTUltimaAtualizacao")).toDate());
}

QHash<QString, TCNES> TCNESDAL::FindMany(const QStringList &codes)
{
    // Bound parameters in batches keep each statement well under the engine's
    // limits on the size of an IN list.
    constexpr qsizetype Lote = 200;
    QHash<QString, TCNES> result;
    QStringList unicos = codes;
    unicos.removeDuplicates();
    unicos.removeAll(QString());
    // One code that is too wide would make the statement fail for its whole batch, so such codes
    // are removed first; they are simply absent from the result.
    unicos.removeIf([](const QString &code) { return code.size() > LarguraCNES; });
    // With 450 codes the batches start at 0, 200 and 400 and hold 200, 200 and 50. With no codes
    // left no query runs and the result is empty.
    for (qsizetype inicio = 0; inicio < unicos.size(); inicio += Lote) {
        const QStringList lote = unicos.mid(inicio, Lote);
        QStringList parametros;
        // The parameter numbers start at 0 in each batch and must match those of the binding loop
        // below.
        for (qsizetype i = 0; i < lote.size(); ++i)
            parametros.append(QStringLiteral(":pCNES%1").arg(i));
        TMVQuery query(QStringLiteral("Select * From CNES where CNES in (") + parametros.join(QStringLiteral(", "))
                           + QLatin1Char(')'),
                       Connection());
        for (qsizetype i = 0; i < lote.size(); ++i)
            query.ParamByName(QStringLiteral("pCNES%1").arg(i), lote.at(i));
        query.Open();
        // The key is the code as read from the row, not the text the caller passed.
        TMVColumnMap::ForEach<TCNES>(query, [&result](TCNES &entrada) { result.insert(entrada.CNES(), entrada); });
    }
    return result;
}
