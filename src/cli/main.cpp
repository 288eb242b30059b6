// lumo-cli: the command-line front end over the same core as the desktop
// application, for operators who automate their monthly filing.
//
//   lumo-cli [--db FILE.rpsd] [--competencia ID] COMMAND ...
//
// Results go to stdout, messages in Portuguese to stderr. Exit codes: 0 done,
// 1 the data has errors, 2 usage or environment errors, 128 + the signal when
// SIGTERM, SIGINT or SIGHUP ended it (the running statement is cancelled, its
// transaction rolled back and the file closed first).

#include "EMVException.h"
#include "MVFormat.h"
#include "TCliArguments.h"
#include "TCliCommandRegistry.h"
#include "TCliContext.h"
#include "TMVApplication.h"
#include "security/TMVSecretStore.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBInterrupt.h"
#include "TMVSignalWatch.h"
#include "TQBFWAppInfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>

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

int RunGuarded(TCliCommand &command, TCliContext &context, const QStringList &arguments)
{
    try {
        return RunCommand(command, context, arguments);
    } catch (const EMVException &e) {
        // Stopped by a termination signal: the engine's cancel message is
        // not the news (main says why the program ends).
        if (TMVSignalWatch::Terminating())
            return cliUsageError;
        return context.Fail(e.message(), dynamic_cast<const EMVCanceled *>(&e) ? cliDataErrors : cliUsageError);
    } catch (const std::exception &e) {
        if (TMVSignalWatch::Terminating())
            return cliUsageError;
        return context.Fail(QString::fromUtf8(e.what()), cliUsageError);
    }
}
// The reports paint their pages with fonts, which needs a GUI application
// object; it runs on the offscreen platform, so no display is needed.
std::unique_ptr<QCoreApplication> CreateApplication(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QStringList words = TCliArguments(arguments, GlobalValueOptions).Words();
    if (words.isEmpty() || words.first() != QLatin1String("relatorio"))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}
} // namespace

int main(int argc, char **argv)
{
    const std::unique_ptr<QCoreApplication> application = CreateApplication(argc, argv);
    QCoreApplication &app = *application;
    // Before any file is attached; the registry installs the handlers again
    // after the engine's first attach.
    TMVSignalWatch signalWatch;
    signalWatch.AddInterrupt([] { TMVFWDBInterrupt::Cancel(); });
    MVFormat::SetDefaultFormatDate();
    {
        // The product description names the product, as at the application's start-up.
        const TQBFWAppInfo info;
        TMVApplication::GetInstance().SetProductKey(info.AppKeySTR());
        TMVApplication::GetInstance().SetProductName(info.AppName());
    }
    // A server database's password is stored protected.
    TMVSecretStore::ServeDatabaseLogin();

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
    const int code = RunGuarded(*command, context, arguments);
    // The attachments are closed here, not by the engine's clean-up at exit.
    TMVFWDBConnection::GetInstance().DisconnectAll();
    if (TMVSignalWatch::Terminating()) {
        context.Fail(QStringLiteral("Interrompido pelo sinal %1: o que não havia sido concluído não foi gravado.")
                         .arg(TMVSignalWatch::SignalName(TMVSignalWatch::Received())));
        return TMVSignalWatch::ExitCode();
    }
    return code;
}
