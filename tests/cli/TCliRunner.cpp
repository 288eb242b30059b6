/*
 * Runs the lumo-cli program that lies beside the running executable, with the system environment
 * changed by the runner's own settings. Run() starts one process and waits for it; Start() and
 * Wait() are the same two halves, so a caller can let several processes overlap.
 */
#include "TCliRunner.h"

#include <QCoreApplication>

TCliRunner::TCliRunner() = default;

QProcessEnvironment TCliRunner::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set before the loop, so a LUMO_HOME given through SetVariable() wins over both folders.
    environment.insert(QStringLiteral("LUMO_HOME"), FHomeOverride.isEmpty() ? FHome.path() : FHomeOverride);
    // A variable given an empty value is removed from the run's environment.
    for (auto it = FVariables.cbegin(); it != FVariables.cend(); ++it) {
        if (it.value().isEmpty())
            environment.remove(it.key());
        else
            environment.insert(it.key(), it.value());
    }
    return environment;
}

std::unique_ptr<QProcess> TCliRunner::Start(const QStringList &arguments) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(Environment());
    process->start(QCoreApplication::applicationDirPath() + QStringLiteral("/lumo-cli"), arguments);
    return process;
}

TCliRunner::TResult TCliRunner::Wait(QProcess &process)
{
    TResult result;
    // A false return, as after 600000 ms (ten minutes) without an end, leaves the default result:
    // ExitCode -1 and empty texts.
    if (!process.waitForFinished(600000))
        return result;
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = QString::fromUtf8(process.readAllStandardOutput());
    result.Err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

TCliRunner::TResult TCliRunner::Run(const QStringList &arguments) const
{
    const std::unique_ptr<QProcess> process = Start(arguments);
    return Wait(*process);
}
