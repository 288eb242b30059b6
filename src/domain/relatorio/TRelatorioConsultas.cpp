/*
 * Builds the SQL of the report listings, adding a condition for each option asked, and hands the
 * opened query over to the caller. Text and values grow side by side: a placeholder put in the SQL
 * gets its name and value in the list that Abrir binds before opening. The two movement listings
 * return nullptr when no kind is asked, so their callers test the pointer before reading.
 */
#include "TRelatorioConsultas.h"

#include "MVData.h"
#include "TMVQuery.h"

#include <QStringList>

namespace {
// "(Campo = :pTipo1 or Campo = :pTipo2)" for the kinds asked.
QString CondicaoTipos(const QString &campo, const QStringList &parametros)
{
    // For "TipoMovimento_ID" with pInclusao and pAlteracao the result is "(TipoMovimento_ID =
    // :pInclusao or TipoMovimento_ID = :pAlteracao)". The brackets matter: without them the "or"
    // would reach past the competence condition and bring movements of other competences. An empty
    // list would give "()", which is not SQL, so callers return before that.
    QStringList partes;
    for (const QString &parametro : parametros)
        partes << campo + QStringLiteral(" = :") + parametro;
    return QStringLiteral("(") + partes.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

// Binds first and opens last, since the values are needed when the query runs. The unique_ptr
// makes the caller the owner of the query.
std::unique_ptr<TMVQuery> Abrir(const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    auto query = MVData::CreateQuery(sql);
    for (const auto &[nome, valor] : parametros)
        query->ParamByName(nome, valor);
    query->Open();
    return query;
}
} // namespace

// Type "T" with mostrarInativos leaves the operator as the sole condition; "RPS" without it gives
// three conditions and three bound values.
std::unique_ptr<TMVQuery> TRelatorioConsultas::Planos(const QString &operadoraId, const QString &tipoPlano,
                                                      bool mostrarInativos)
{
    QString sql = QStringLiteral("SELECT * from plano where Operadora_ID = :pOperadora_ID");
    // Each optional condition below appends its text and its value in the same block; one without
    // the other would leave a placeholder unbound or a value without a place.
    QList<QPair<QString, QVariant>> parametros = {{QStringLiteral("pOperadora_ID"), operadoraId}};
    if (tipoPlano != QLatin1String("T")) {
        sql += QStringLiteral(" and TipoPlano_ID = :pTipoPlano_ID");
        parametros.append({QStringLiteral("pTipoPlano_ID"), tipoPlano});
    }
    // Inactive plans are left out by asking for "N", so a plan whose inativo is NULL does not
    // appear either.
    if (!mostrarInativos) {
        sql += QStringLiteral(" and inativo = :pInativo");
        parametros.append({QStringLiteral("pInativo"), QStringLiteral("N")});
    }
    sql += QStringLiteral(" order by TipoPlano_ID, nome");
    return Abrir(sql, parametros);
}

// Any ordem other than 2 sorts by company name. The municipality is sorted by its code, not by its
// name.
std::unique_ptr<TMVQuery> TRelatorioConsultas::Prestadores(const QString &operadoraId, int ordem)
{
    const QString sql = QStringLiteral("SELECT * from prestador where Operadora_ID = :pOperadora_ID ")
                        + (ordem == 2 ? QStringLiteral("order by municipio_ID, razaosocial")
                                      : QStringLiteral("order by razaosocial"));
    return Abrir(sql, {{QStringLiteral("pOperadora_ID"), operadoraId}});
}

std::unique_ptr<TMVQuery> TRelatorioConsultas::MovimentosInclusaoAlteracao(int operadoraCompetenciaId, bool inclusao,
                                                                           bool alteracao)
{
    // parametros holds the placeholders of the kinds asked, valores the values to bind. The
    // competence is in valores from the start, so it is parametros that tells whether any kind was
    // asked.
    QStringList parametros;
    QList<QPair<QString, QVariant>> valores = {{QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId}};
    if (inclusao) {
        parametros << QStringLiteral("pInclusao");
        valores.append({QStringLiteral("pInclusao"), QStringLiteral("I")});
    }
    if (alteracao) {
        parametros << QStringLiteral("pAlteracao");
        valores.append({QStringLiteral("pAlteracao"), QStringLiteral("A")});
    }
    if (parametros.isEmpty())
        return nullptr;
    // Sorting by the stored letter puts alterations ("A") before inclusions ("I").
    const QString sql =
        QStringLiteral("Select TipoMovimento_id, prestador_id, cnpjcpf, razaoSocial, cnes, NossoNumero, protocolo, "
                       "municipio_id\nfrom movimento where operadoraCompetencia_ID = :pOperadoraCompetencia_ID and\n")
        + CondicaoTipos(QStringLiteral("TipoMovimento_ID"), parametros)
        + QStringLiteral("\nOrder By TipoMovimento_ID, RazaoSocial");
    return Abrir(sql, valores);
}

// The company name comes from the register, not from the movement. The provider is matched by
// CNPJ/CPF, CNES and municipality because the movement's PRESTADOR_ID may be null:
// TRemessaAplicacao::Excluir clears it when it deletes a provider. The left join keeps movements
// without a match, and a NULL in any of the three parts counts as no match.
std::unique_ptr<TMVQuery> TRelatorioConsultas::MovimentosExclusaoVinculacao(int operadoraCompetenciaId, bool exclusao,
                                                                            bool vinculacao)
{
    QStringList parametros;
    QList<QPair<QString, QVariant>> valores = {{QStringLiteral("pOperadoraCompetencia_ID"), operadoraCompetenciaId}};
    if (exclusao) {
        parametros << QStringLiteral("pExclusao");
        valores.append({QStringLiteral("pExclusao"), QStringLiteral("E")});
    }
    if (vinculacao) {
        parametros << QStringLiteral("pVinculacao");
        valores.append({QStringLiteral("pVinculacao"), QStringLiteral("V")});
    }
    // As in the listing above, this return keeps an empty pair of brackets out of the SQL.
    if (parametros.isEmpty())
        return nullptr;
    // The provider is looked for among those of the competence's operator:
    // the same provider kept by another operator of the file would repeat the row.
    const QString sql =
        QStringLiteral(
            "SELECT Movimento.MOVIMENTO_ID, Movimento.OPERADORACOMPETENCIA_ID, Movimento.TIPOMOVIMENTO_ID, "
            "Movimento.PRESTADOR_ID,\nMovimento.NOSSONUMERO, Movimento.ISENCAOONUS, Movimento.MUNICIPIO_ID, "
            "Movimento.CNES, Movimento.CNPJCPF,\nMovimento.PROTOCOLO, PRESTADOR.RazaoSocial from Movimento\n"
            "inner join OperadoraCompetencia on OperadoraCompetencia.OperadoraCompetencia_ID = "
            "Movimento.OperadoraCompetencia_ID\n"
            "left join prestador on prestador.cnpjcpf = movimento.cnpjcpf and prestador.CNES = movimento.CNES and "
            "prestador.municipio_id = movimento.municipio_id and prestador.Operadora_ID = "
            "OperadoraCompetencia.Operadora_ID\n"
            "where Movimento.operadoraCompetencia_ID = :pOperadoraCompetencia_ID and\n")
        + CondicaoTipos(QStringLiteral("Movimento.TipoMovimento_ID"), parametros)
        + QStringLiteral("\nOrder By Movimento.TipoMovimento_ID, PRESTADOR.RazaoSocial");
    return Abrir(sql, valores);
}
