// lumo-cli: the command-line front end over the same core as the desktop
// application, for operators who automate their monthly filing.
//
//   lumo-cli [--db FILE.rpsd] [--competencia ID] COMMAND ...
//
// Results go to stdout, messages in Portuguese to stderr. Exit codes: 0 done,
// 1 the data has errors, 2 usage or environment errors.

#include "EMVException.h"
#include "MVFormat.h"
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVApplication.h"
#include "TQBFWAppInfo.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
const QStringList GlobalValueOptions = {QStringLiteral("db"), QStringLiteral("competencia")};

void PrintUsage(QTextStream &out)
{
    out << "Uso: lumo-cli [--db ARQUIVO.rpsd] [--competencia ID] COMANDO ...\n\nComandos:\n";
    for (TCliCommand *command : TCliCommandRegistry::Instance().Commands())
        out << "  " << command->Path().join(QLatin1Char(' ')) << ' ' << command->Usage() << '\n';
    out.flush();
}

int RunCommand(TCliCommand &command, TCliContext &context, const QStringList &arguments)
{
    QStringList valueOptions = GlobalValueOptions + command.ValueOptions();
    const TCliArguments parsed(arguments, valueOptions);
    if (!parsed.MissingValue().isEmpty())
        return context.Fail(QStringLiteral("A opção --%1 exige um valor.").arg(parsed.MissingValue()));
    const QStringList unknown = parsed.UnknownOptions(valueOptions + command.Flags());
    if (!unknown.isEmpty())
        return context.Fail(QStringLiteral("Opção desconhecida: --%1").arg(unknown.first()));
    const QStringList words = parsed.Words().mid(command.Path().size());
    return command.Run(context, parsed, words);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MVFormat::SetDefaultFormatDate();
    {
        // The product description names the product, as at the application's start-up.
        const TQBFWAppInfo info;
        TMVApplication::GetInstance().SetProductKey(info.AppKeySTR());
        TMVApplication::GetInstance().SetProductName(info.AppName());
    }

    const QStringList arguments = app.arguments().mid(1);
    const TCliArguments global(arguments, GlobalValueOptions);
    QTextStream err(stderr);
    if (global.Words().isEmpty() || global.Words().first() == QLatin1String("ajuda") || global.Has(QStringLiteral("help"))) {
        QTextStream out(stdout);
        PrintUsage(global.Words().isEmpty() && !global.Has(QStringLiteral("help")) ? err : out);
        return global.Words().isEmpty() && !global.Has(QStringLiteral("help")) ? cliUsageError : cliOk;
    }
    TCliCommand *command = TCliCommandRegistry::Instance().Find(global.Words());
    if (!command) {
        err << "Comando desconhecido: " << global.Words().join(QLatin1Char(' ')) << '\n';
        PrintUsage(err);
        return cliUsageError;
    }

    TCliContext context(global.Value(QStringLiteral("db")), global.Value(QStringLiteral("competencia")));
    try {
        return RunCommand(*command, context, arguments);
    } catch (const EMVCanceled &e) {
        return context.Fail(e.message(), cliDataErrors);
    } catch (const EMVException &e) {
        return context.Fail(e.message(), cliUsageError);
    } catch (const std::exception &e) {
        return context.Fail(QString::fromUtf8(e.what()), cliUsageError);
    }
}
