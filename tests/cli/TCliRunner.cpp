#include "TCliRunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

TCliRunner::TCliRunner() = default;

TCliRunner::TResult TCliRunner::Run(const QStringList &arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUMO_HOME"), FHome.path());
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lumo-cli"), arguments);
    TResult result;
    if (!process.waitForFinished(600000))
        return result;
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = QString::fromUtf8(process.readAllStandardOutput());
    result.Err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
