/*
 * Finds the latest filed movement for a provider key and words its situation. Prestador and Planos
 * both complete the UltimoSQL template, the second with a plan join and filter, and hand it to
 * Ler, which turns the status letters of movement and filing into a short and a long text.
 * ExpressaoLista states the same key match, order and status choice again as SQL, so a change to
 * one of these rules has to be made in both places.
 */
#include "TSituacaoANS.h"

#include "MVData.h"
#include "TMVQuery.h"
#include "remessa/TRemessaCopiaExpansao.h"

namespace {

// The filed movements of a key, newest first.
const char UltimoSQL[] = "select first 1 rm.SITUACAO, rm.MOTIVO, r.SITUACAO as SITUACAOREMESSA, r.COMPETENCIA, "
                         "r.LOTE, r.REMESSA_ID from REMESSAMOVIMENTO rm join REMESSA r on r.REMESSA_ID = rm.REMESSA_ID "
                         "%1 where r.OPERADORA_ID = :pOperadora_ID and rm.CNPJCPF = :pCNPJCPF and "
                         "coalesce(rm.CNES, '') = coalesce(cast(:pCNES as varchar(7)), '') and "
                         "coalesce(rm.MUNICIPIO_ID, 0) = :pMunicipio_ID %2 "
                         "order by r.DTGERACAO desc, rm.REMESSAMOVIMENTO_ID desc";

// Competence "202403" with batch 5 gives "2024/03, lote 05". The width of two is a minimum, so
// batch 123 is printed whole.
QString Competencia(const QString &c, int lote)
{
    return QStringLiteral("%1/%2, lote %3").arg(c.left(4), c.mid(4)).arg(lote, 2, 10, QLatin1Char('0'));
}

} // namespace

TSituacaoANS::TSituacaoANS(const QSqlDatabase &db) : FDb(MVData::Resolve(db))
{
}

TSituacaoANS::TSituacao TSituacaoANS::Ler(const QString &sql, const QString &operadoraId, const QString &cnpjcpf,
                                           const QString &cnes, int municipio, const QString &tipo,
                                           const QString &codigo) const
{
    TMVQuery query(sql, FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query.ParamByName(QStringLiteral("pCNPJCPF"), cnpjcpf.trimmed());
    // The template coalesces both sides, so an empty CNES matches movements stored with either
    // null or empty text.
    query.ParamByName(QStringLiteral("pCNES"), cnes.trimmed());
    // Zero stands for no municipality: the template reads a null MUNICIPIO_ID as 0 before
    // comparing.
    query.ParamByName(QStringLiteral("pMunicipio_ID"), municipio);
    // These two parameters exist only in the SQL that Planos builds, so they are bound only when a
    // type is given. The plan SQL therefore needs a non-empty type.
    if (!tipo.isEmpty()) {
        query.ParamByName(QStringLiteral("pTipo"), tipo);
        query.ParamByName(QStringLiteral("pCodigo"), codigo);
    }
    query.Open();
    if (query.Eof())
        return {QStringLiteral("Não enviado"), QStringLiteral("Não enviado à ANS.")};
    const QString situacao = query.AsString(QStringLiteral("SITUACAO")).trimmed();
    const QString remessa = query.AsString(QStringLiteral("SITUACAOREMESSA")).trimmed();
    const QString competencia
        = Competencia(query.AsString(QStringLiteral("COMPETENCIA")), query.AsInteger(QStringLiteral("LOTE")));
    const int id = query.AsInteger(QStringLiteral("REMESSA_ID"));
    // The movement's own result comes first; the filing's status counts only while the movement is
    // neither "A" nor "R". A movement without a result reads "Gerado" in a filing at "G" and
    // "Aguardando resultado" in one at any other status.
    if (situacao == QLatin1String("A"))
        return {QStringLiteral("Aceito"),
                QStringLiteral("Aceito pela ANS desde a competência %1 (remessa %2).").arg(competencia).arg(id)};
    // The reason is free text and goes in last, so that something like "%1" inside it is not
    // replaced by a later arg.
    if (situacao == QLatin1String("R"))
        return {QStringLiteral("Recusado"), QStringLiteral("Recusado pela ANS na competência %1 (remessa %2): %3")
                                                 .arg(competencia)
                                                 .arg(id)
                                                 .arg(query.AsString(QStringLiteral("MOTIVO")))};
    if (remessa == QLatin1String("G"))
        return {QStringLiteral("Gerado"),
                QStringLiteral("Gerado na competência %1 (remessa %2), ainda não enviado.").arg(competencia).arg(id)};
    return {QStringLiteral("Aguardando resultado"),
            QStringLiteral("Enviado na competência %1 (remessa %2), aguardando o resultado da ANS.")
                .arg(competencia)
                .arg(id)};
}

TSituacaoANS::TSituacao TSituacaoANS::Prestador(const QString &operadoraId, const QString &cnpjcpf,
                                                 const QString &cnes, int municipio) const
{
    // Runs before Ler so that the query reads the tables as this call leaves them.
    TRemessaCopiaExpansao(FDb).ExpandirPendentes(operadoraId);
    return Ler(QString::fromLatin1(UltimoSQL).arg(QString(), QString()), operadoraId, cnpjcpf, cnes, municipio);
}

QList<QPair<QString, TSituacaoANS::TSituacao>> TSituacaoANS::Planos(const QString &operadoraId, const QString &cnpjcpf,
                                                                   const QString &cnes, int municipio,
                                                                   const QList<QPair<QString, QString>> &planos) const
{
    // The join has to stand before the where clause and the filter inside it, hence two
    // placeholders. The newest movement carrying the plan may be older than the provider's newest:
    // a plan last filed in 202401 still shows 2024/01 when the provider was filed again in 202403
    // without it.
    const QString sql = QString::fromLatin1(UltimoSQL)
                            .arg(QStringLiteral("join REMESSAMOVIMENTOPLANO rp on rp.REMESSAMOVIMENTO_ID = "
                                                "rm.REMESSAMOVIMENTO_ID"),
                                 QStringLiteral("and rp.TIPOPLANO_ID = :pTipo and rp.CODIGOPLANO = :pCodigo"));
    // Once is enough for the whole list, so it stays outside the loop.
    TRemessaCopiaExpansao(FDb).ExpandirPendentes(operadoraId);
    QList<QPair<QString, TSituacao>> situacoes;
    // Each plan costs one query. The result keeps the order of the input, and a repeated plan gets
    // a repeated entry.
    for (const auto &[tipo, codigo] : planos)
        situacoes.append({tipo + QLatin1Char(' ') + codigo,
                          Ler(sql, operadoraId, cnpjcpf, cnes, municipio, tipo, codigo)});
    return situacoes;
}

QString TSituacaoANS::ExpressaoLista()
{
    // The trim takes off the blanks that pad the shorter case literals to the longest one. The
    // outer coalesce supplies "Não enviado" when the subquery finds no row. The alias p must be in
    // scope in the query that embeds this text.
    return QStringLiteral(
        "coalesce((select first 1 trim(case when rm.SITUACAO = 'A' then 'Aceito' when rm.SITUACAO = 'R' then 'Recusado' "
        "when r.SITUACAO = 'G' then 'Gerado' else 'Aguardando resultado' end) || ' (' || "
        "substring(r.COMPETENCIA from 1 for 4) || '/' || substring(r.COMPETENCIA from 5 for 2) || ')' "
        "from REMESSAMOVIMENTO rm join REMESSA r on r.REMESSA_ID = rm.REMESSA_ID where r.OPERADORA_ID = "
        "p.OPERADORA_ID and rm.CNPJCPF = p.CNPJCPF and coalesce(rm.CNES, '') = coalesce(p.CNES, '') and "
        "coalesce(rm.MUNICIPIO_ID, 0) = coalesce(p.MUNICIPIO_ID, 0) order by r.DTGERACAO desc, "
        "rm.REMESSAMOVIMENTO_ID desc), 'Não enviado')");
}
