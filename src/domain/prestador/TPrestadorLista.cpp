/*
 * Describes two lists as data: the SQL, its bound parameters, the key field and the columns with
 * heading and width. Nothing is queried here; whoever receives the TMVListaConsulta runs it. Each
 * column and the key field go by a name the select yields, aliases included, so SQL and Colunas
 * change together.
 */
#include "TPrestadorLista.h"

#include "remessa/TSituacaoANS.h"

TMVListaConsulta TPrestadorLista::Prestadores(const QString &operadoraId)
{
    // With the provider's situation with the regulator, from the rows of the
    // filing history (TRemessaCopiaExpansao makes those of the latest
    // filings first).
    TMVListaConsulta consulta;
    // %1 receives a piece of SQL, not a value, so it is put in with arg; the operator code travels
    // as a bound parameter.
    consulta.Sql = QStringLiteral("select p.*, %1 as SituacaoANS from Prestador p where p.Operadora_ID = :pOperadora_ID "
                                  "order by p.RazaoSocial")
                       .arg(TSituacaoANS::ExpressaoLista());
    consulta.Parametro(QStringLiteral("pOperadora_ID"), operadoraId);
    consulta.CampoChave = QStringLiteral("Prestador_ID");
    consulta.Colunas = {
        TMVListaColuna::Texto(QStringLiteral("Prestador_ID"), QStringLiteral("Código"), 8),
        TMVListaColuna::CNPJCPF(QStringLiteral("CNPJCPF"), QStringLiteral("CNPJ/CPF"), 18),
        TMVListaColuna::Texto(QStringLiteral("CNES"), QStringLiteral("CNES"), 9),
        TMVListaColuna::Texto(QStringLiteral("Municipio_ID"), QStringLiteral("Município"), 10),
        TMVListaColuna::Texto(QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 50),
        TMVListaColuna::Texto(QStringLiteral("SituacaoANS"), QStringLiteral("Situação na ANS"), 28),
    };
    return consulta;
}

// The inner join leaves out a movement without a competence row, while the left join keeps one
// whose kind has no row in TipoMovimento, with an empty description.
TMVListaConsulta TPrestadorLista::HistoricoMovimento(int prestadorId)
{
    TMVListaConsulta consulta;
    consulta.Sql = QStringLiteral(
        "select m.Movimento_ID, oc.Competencia, oc.Lote, tm.Descricao from Movimento m inner join "
        "OperadoraCompetencia oc on oc.OperadoraCompetencia_ID = m.OperadoraCompetencia_ID left join TipoMovimento "
        "tm on tm.TipoMovimento_ID = m.TipoMovimento_ID where m.Prestador_ID = :pPrestador_ID order by "
        "oc.Competencia, oc.Lote, m.Movimento_ID");
    consulta.Parametro(QStringLiteral("pPrestador_ID"), prestadorId);
    consulta.CampoChave = QStringLiteral("Movimento_ID");
    // The competence is six digits, year and month, which the mask splits for display: 202403
    // shows as 2024/03.
    consulta.Colunas = {
        TMVListaColuna::Texto(QStringLiteral("Movimento_ID"), QStringLiteral("ID#"), 8),
        TMVListaColuna::ComMascara(QStringLiteral("Competencia"), QStringLiteral("Competência"),
                                   QStringLiteral("####/##;0; "), 10),
        TMVListaColuna::Texto(QStringLiteral("Lote"), QStringLiteral("Lote"), 6),
        TMVListaColuna::Texto(QStringLiteral("Descricao"), QStringLiteral("Tipo"), 14),
    };
    return consulta;
}
