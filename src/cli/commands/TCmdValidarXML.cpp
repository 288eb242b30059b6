/*
 * Checks each file named on the command line against one shared set of schemas and prints the
 * outcome under the file's name. A file that is missing or cannot be approved does not stop the
 * loop; the exit code sums up the worst outcome of the whole run. Errors found in the files are
 * results here, so they go to standard output.
 */
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "xsd/TQBFWValidaXMLCheck.h"
#include "xsd/TQBFWValidaXMLSchemas.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Alert texts carry CR LF; the console wants one error per line.
QString UmaLinha(const QString &texto)
{
    QStringList partes;
    // A run of line breaks counts as one separator and blank pieces vanish: "Erro 1\r\n\r\nErro 2"
    // becomes "Erro 1 Erro 2".
    for (const QString &parte : texto.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts))
        partes.append(parte.trimmed());
    return partes.join(QLatin1Char(' '));
}

// validar-xml ARQUIVO... [--schemas PASTA] [--parar-no-primeiro-erro]: checks
// RPS files against the request schema of their extension (".RPI", ".RPA",
// ".RPE", ".RPV"): the built-in copies, or the documents of a folder.
// Prints "ARQUIVO: válido" or the file's errors, one per line.
class TCmdValidarXML : public TCliCommand
{
public:
    QStringList Path() const override { return {QStringLiteral("validar-xml")}; }
    QString Usage() const override { return QStringLiteral("ARQUIVO... [--schemas PASTA] [--parar-no-primeiro-erro]"); }
    QStringList ValueOptions() const override { return {QStringLiteral("schemas")}; }
    QStringList Flags() const override { return {QStringLiteral("parar-no-primeiro-erro")}; }

    int Run(TCliContext &context, const TCliArguments &arguments, const QStringList &words) override
    {
        if (words.isEmpty())
            return context.Fail(QStringLiteral("Uso: lumo-cli validar-xml ") + Usage());
        const QString pasta = arguments.Value(QStringLiteral("schemas"));
        // The folder is tested only when the option was given; without it, pasta is empty and goes
        // on to the check like that.
        if (arguments.Has(QStringLiteral("schemas")) && !QFileInfo(pasta).isDir())
            return context.Fail(QStringLiteral("A pasta de schemas não existe: ") + pasta);
        TQBFWValidaXMLSchemas schemas;
        schemas.AddRPSSchemas(QString());
        const bool todosOsErros = !arguments.Has(QStringLiteral("parar-no-primeiro-erro"));

        // This value only gets worse: cliOk, then cliDataErrors, then cliUsageError. An invalid
        // file followed by a missing one ends as cliUsageError, and so does the reverse order,
        // because the data error below replaces nothing but cliOk.
        int resultado = cliOk;
        for (const QString &arquivo : words) {
            if (!QFileInfo(arquivo).isFile()) {
                context.Out() << arquivo << ": arquivo não encontrado\n";
                resultado = cliUsageError;
                continue;
            }
            TQBFWValidaXMLCheck check(schemas, arquivo, todosOsErros, pasta);
            const bool valido = check.Run();
            // A message outranks the verdict: with one present, the file is not reported as valid
            // whatever Run returned.
            if (!check.Message().isEmpty()) {
                context.Out() << arquivo << ": " << UmaLinha(check.Message()) << '\n';
                resultado = cliUsageError;
            } else if (valido) {
                context.Out() << arquivo << ": válido\n";
            } else {
                for (const TMVAlert &alerta : check.Alerts().GetAlertList())
                    context.Out() << arquivo << ": " << UmaLinha(alerta.Text) << '\n';
                if (resultado == cliOk)
                    resultado = cliDataErrors;
            }
        }
        return resultado;
    }
};

TCliCommandRegistration<TCmdValidarXML> registration;
} // namespace
