/*
 * Validates the competence in use and, if the result allows it, generates its files. The
 * competence is selected first, since generation relies on that selection, and a validation that
 * fails, is cancelled or finds blocking errors returns before Gerar is called. Standard output
 * receives only the paths of the files; rows and messages go to the error stream.
 */
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TCliValidacao.h"
#include "TMVConsoleObserver.h"
#include "TGeraEnviaXML.h"

namespace {
// gerar --pasta DIR [--sem-validar]: validates as the generation screen does
// (unless the options or --sem-validar say not to), writes the RPS files and
// prints their paths.
class TCmdGerar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("gerar")}; }
    QString Usage() const override { return QStringLiteral("--pasta DIR [--sem-validar]"); }
    QStringList ValueOptions() const override { return {QStringLiteral("pasta")}; }
    QStringList Flags() const override { return {QStringLiteral("sem-validar")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (!words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli gerar ") + Usage());
        context.SelectCompetencia();
        TGeraEnviaXML geracao;
        // Either the flag or the stored option is enough to skip validation.
        const bool semValidar = arguments.Has(QStringLiteral("sem-validar")) || geracao.LerOpcoes().GerarSemValidar;
        if (!semValidar) {
            TCliValidacao validacao;
            const TValidaDadosRelatorio relatorio = validacao.Executar(context);
            // A failed run is a usage or environment error, while cancellation and bad data are
            // data errors. Cancellation is tested before the rows are needed, because Executar has
            // dropped them by then.
            if (relatorio.OcorreuErro)
                return context.Fail(relatorio.MensagemErro);
            if (relatorio.Cancelado)
                return context.Fail(QStringLiteral("Processo cancelado pelo usuário."), cliDataErrors);
            if (!relatorio.PodeGerar()) {
                validacao.Escrever(context.Err(), relatorio);
                return context.Fail(QStringLiteral("O movimento tem erros; os arquivos não foram gerados."), cliDataErrors);
            }
        }
        geracao.SetObserver(&context.Observer());
        // Aprovada is reached only after PodeGerar returned true; a skipped validation is declared
        // as Dispensada.
        const TGeracaoResultado resultado = geracao.Gerar(
            arguments.Value(QStringLiteral("pasta")), semValidar ? TValidacaoGeracao::Dispensada : TValidacaoGeracao::Aprovada);
        context.Observer().Finish();
        // Printed before the outcome is tested, so that messages of a successful generation appear
        // too.
        for (const TMensagemGeracao &mensagem : resultado.Mensagens)
            context.Err() << QString(mensagem.Texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed() << '\n';
        // The messages above have already been shown, so the code is returned without calling
        // Fail.
        if (resultado.Situacao != TGeracaoResultado::TSituacao::Gerado)
            return cliUsageError;
        for (const QString &arquivo : resultado.Arquivos)
            context.Out() << arquivo << '\n';
        return cliOk;
    }
};

TCliCommandRegistration<TCmdGerar> registration;
} // namespace
