/*
 * Three parameterised selects, one per lookup method. Each builds its own TMVQuery on the
 * connection Database() yields at that moment and drops it on return, so no cursor or row is kept
 * between calls and the handle is the object's only state.
 */
#include "TGerarXMLRPSDAL.h"

#include "MVData.h"
#include "MVString.h"
#include "TMVQuery.h"

TGerarXMLRPSDAL::TGerarXMLRPSDAL(const QSqlDatabase &db)
    : FDb(db)
{
}

QSqlDatabase TGerarXMLRPSDAL::Database() const
{
    return MVData::Resolve(FDb);
}

std::optional<TRPSOperadora> TGerarXMLRPSDAL::FindOperadora(const QString &operadoraId) const
{
    TMVQuery query(
        QStringLiteral(
            "select Operadora_ID, CNPJ from Operadora where Operadora_ID = :pOperadora_ID"),
        Database());
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query.Open();
    // Eof straight after Open is how a missing row shows, so it has to be tested before a column
    // is read.
    if (query.Eof())
        return std::nullopt;
    return TRPSOperadora { query.AsString(QStringLiteral("Operadora_ID")),
        query.AsString(QStringLiteral("CNPJ")) };
}

bool TGerarXMLRPSDAL::GetMarcouIsencaoOnus(
    int operadoraCompetenciaId, const QString &tipoMovimento) const
{
    QString coluna;
    // The letter is matched with its case, so "i" falls through to false like an unknown kind, and
    // that return comes before a statement is opened. The query fetches all three flags; this
    // choice only decides which one is read.
    if (tipoMovimento == QLatin1String("I"))
        coluna = QStringLiteral("IsencaoOnusInclusao");
    else if (tipoMovimento == QLatin1String("A"))
        coluna = QStringLiteral("IsencaoOnusAlteracao");
    else if (tipoMovimento == QLatin1String("V"))
        coluna = QStringLiteral("IsencaoOnusVinculacao");
    else
        return false;

    TMVQuery query(
        QStringLiteral(
            "select IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao "
            "from OperadoraCompetencia where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID"),
        Database());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    query.Open();
    // The Eof test comes first so that no value is read when the competence has no row.
    return !query.Eof() && MVString::ToBoolean(query.AsString(coluna));
}

void TGerarXMLRPSDAL::ForEachNossoNumero(int operadoraCompetenciaId, const QString &tipoMovimento,
    const std::function<void(const QString &)> &callback) const
{
    // "Distinct, in movement order": grouped by the written value, ordered by
    // the first movement of each group.
    TMVQuery query(
        QStringLiteral(
            "select coalesce(NossoNumero, '') as NossoNumero, min(Movimento_ID) as Primeiro "
            "from Movimento "
            "where OperadoraCompetencia_ID = :pOperadoraCompetencia_ID "
            "and TipoMovimento_ID = :pTipoMovimento_ID "
            "group by coalesce(NossoNumero, '') "
            "order by 2"),
        Database());
    query.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId);
    query.ParamByName(QStringLiteral("pTipoMovimento_ID"), tipoMovimento);
    query.Open();
    // The callback runs while the cursor is still open. With movements 10 "123", 11 NULL, 12 "123"
    // and 13 "", the groups are "123" (first 10) and "" (first 11), so it is called twice, in that
    // order.
    for (; !query.Eof(); query.Next())
        callback(query.AsString(QStringLiteral("NossoNumero")));
}
