/*
 * Runs the validation through TCliValidacao and turns its report into output and an exit code. The
 * rows go to standard output and the totals to the error stream, so JSON can be piped to another
 * program without the totals mixed in.
 */
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TCliValidacao.h"

namespace {
// validar [--json]: the movement validation of the competence, one row per
// line (kind, title, CNES, CNPJ/CPF, municipality, detail) or as JSON.
class TCmdValidar : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("validar")}; }
    QString Usage() const override { return QStringLiteral("[--json]"); }
    QStringList Flags() const override { return {QStringLiteral("json")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (!words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli validar [--json]"));
        TCliValidacao validacao(arguments.Has(QStringLiteral("json")) ? TCliValidacao::TFormato::Json
                                                                     : TCliValidacao::TFormato::Linhas);
        const TValidaDadosRelatorio relatorio = validacao.Executar(context);
        // Checked before anything is written: a validation that failed prints its message and no
        // rows.
        if (relatorio.OcorreuErro)
            return context.Fail(relatorio.MensagemErro);
        validacao.Escrever(context.Out(), relatorio);
        context.Err() << "Erros: " << relatorio.Erros << "  Avisos: " << relatorio.Avisos << '\n';
        // A cancelled run still shows the rows and totals it has, but never ends as cliOk, even
        // with zero errors.
        if (relatorio.Cancelado)
            return context.Fail(QStringLiteral("Processo cancelado pelo usuário."), cliDataErrors);
        // Warnings alone do not fail the command: 0 errors and 5 warnings give cliOk.
        return relatorio.Erros > 0 ? cliDataErrors : cliOk;
    }
};

TCliCommandRegistration<TCmdValidar> registration;
} // namespace
