/*
 * Runs a TValidaDados to its end and copies the outcome into a plain record, which can then tell
 * whether the generation may go on and turn itself into JSON. The decision is left to
 * TValidaDadosDesfecho, so it follows the same rules as the screen's automatic mode.
 */
#include "TValidaDadosRelatorio.h"

#include "IObserver.h"
#include "TValidaDados.h"
#include "TValidaDadosDesfecho.h"

#include <QJsonArray>

TValidaDadosRelatorio TValidaDadosRelatorio::Validar(int OperadoraCompetencia_ID,
    const QSqlDatabase &cnes, IObserver *observer,
    const std::function<void(const TValidaDadosLinha &)> &destino)
{
    // The run object lives only for this call, so whatever the caller needs must be copied into
    // the report before returning.
    TValidaDados validacao(OperadoraCompetencia_ID, cnes);
    if (observer)
        validacao.AddObserver(observer);
    if (destino)
        validacao.SetDestino(destino);
    // The observer and the destination are attached before this call because they are served while
    // the run is under way.
    validacao.Validar();

    TValidaDadosRelatorio relatorio;
    relatorio.OperadoraCompetencia_ID = OperadoraCompetencia_ID;
    relatorio.Competencia = validacao.Competencia();
    relatorio.TotalMovimentos = validacao.TotalMovimentos();
    relatorio.Linhas = validacao.Dataset();
    // The counters come from the run and not from Linhas, which is empty when the rows went to a
    // destination.
    relatorio.Erros = validacao.GetErrorsCount();
    relatorio.Avisos = validacao.GetAlertsCount();
    relatorio.Cancelado = validacao.Cancelado();
    relatorio.OcorreuErro = validacao.OcorreuErro();
    relatorio.MensagemErro = validacao.MensagemErro();
    relatorio.CNESVerificado = validacao.CNESVerificado();
    return relatorio;
}

bool TValidaDadosRelatorio::PodeGerar() const
{
    // In automatic mode warnings do not block: 0 errors and 3 warnings give true, 1 error gives
    // false. Avaliar alone would also give true for a cancelled run without errors, hence the
    // separate test of Cancelado below.
    const auto desfecho
        = TValidaDadosDesfecho::Avaliar(Erros, Avisos, Cancelado, OcorreuErro, true);
    // A cancelled run checked nothing: only the screen lets the user go on after it.
    return !Cancelado && desfecho.Resultado && desfecho.PodeGerar();
}

QJsonObject TValidaDadosRelatorio::LinhaJson(const TValidaDadosLinha &linha)
{
    // "movimento_ID" is taken from MovimentoOrigem_ID, since the row's own Movimento_ID is always
    // 0.
    return QJsonObject {
        { QStringLiteral("tipoAlerta"), linha.TipoAlerta },
        { QStringLiteral("alerta"), linha.IsErro() ? QStringLiteral("Erro") : QStringLiteral("Aviso") },
        { QStringLiteral("tipoMovimento"), linha.TipoMovimento },
        { QStringLiteral("erro"), linha.Erro },
        { QStringLiteral("cnes"), linha.CNES },
        { QStringLiteral("cnpjcpf"), linha.CNPJCPF },
        { QStringLiteral("municipio_ID"), linha.Municipio_ID },
        { QStringLiteral("movimento_ID"), linha.MovimentoOrigem_ID },
        { QStringLiteral("descricao"), linha.Descricao },
    };
}

QJsonObject TValidaDadosRelatorio::ToJson() const
{
    // With a destination this array is empty even when "erros" is above 0; such a caller can build
    // the rows itself with LinhaJson.
    QJsonArray linhas;
    for (const TValidaDadosLinha &linha : Linhas)
        linhas.append(LinhaJson(linha));
    return QJsonObject {
        { QStringLiteral("operadoraCompetencia_ID"), OperadoraCompetencia_ID },
        { QStringLiteral("competencia"), Competencia },
        { QStringLiteral("totalMovimentos"), TotalMovimentos },
        { QStringLiteral("erros"), Erros },
        { QStringLiteral("avisos"), Avisos },
        { QStringLiteral("cancelado"), Cancelado },
        { QStringLiteral("ocorreuErro"), OcorreuErro },
        { QStringLiteral("mensagemErro"), MensagemErro },
        { QStringLiteral("cnesVerificado"), CNESVerificado },
        { QStringLiteral("podeGerar"), PodeGerar() },
        { QStringLiteral("linhas"), linhas },
    };
}
