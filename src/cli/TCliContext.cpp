#include "TCliContext.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "TMVAlertList.h"
#include "TMVConsoleObserver.h"
#include "TQBFWAppDBConnector.h"
#include "TMVFWDBConnection.h"

#include <QFileInfo>
#include <csignal>
#include <cstdio>

namespace {
TMVConsoleObserver *gInterruptTarget = nullptr;

extern "C" void OnInterrupt(int)
{
    if (gInterruptTarget)
        gInterruptTarget->RequestCancel();
}

// Alert texts carry CR LF line breaks; a console wants LF.
QString ConsoleText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

TCliContext::TCliContext(const QString &databaseFile, const QString &competencia)
    : FDatabaseFile(databaseFile), FCompetencia(competencia), FOut(stdout), FErr(stderr)
{
}

TCliContext::~TCliContext()
{
    if (gInterruptTarget == FObserver)
        gInterruptTarget = nullptr;
    delete FObserver;
}

QString TCliContext::DatabaseFile() const
{
    return FDatabaseFile;
}

void TCliContext::OpenDatabase()
{
    if (FDatabaseOpen)
        return;
    const QString file = DatabaseFile();
    if (file.isEmpty())
        throw EMVException(QStringLiteral("Informe o banco de dados com --db ARQUIVO.rpsd."));
    if (!QFileInfo::exists(file))
        throw EMVFileError(QStringLiteral("O arquivo de banco de dados não foi encontrado: ") + file);
    TQBFWAppDBConnector::AddConnection(QFileInfo(file).absoluteFilePath());
    TMVFWDBConnection::GetInstance().Connect();
    FDatabaseOpen = true;
}

int TCliContext::SelectCompetencia()
{
    throw EMVException(QStringLiteral("Seleção de competência ainda não disponível."));
}

TMVConsoleObserver &TCliContext::Observer()
{
    if (!FObserver) {
        FObserver = new TMVConsoleObserver(stderr);
        gInterruptTarget = FObserver;
        std::signal(SIGINT, OnInterrupt);
    }
    return *FObserver;
}

void TCliContext::PrintAlerts(const TMVAlertList &alerts, const QString &linePrefix)
{
    for (const TMVAlert &alert : alerts.GetAlertList()) {
        const QString kind = alert.isError() ? QStringLiteral("Erro: ") : QStringLiteral("Aviso: ");
        FErr << linePrefix << kind << ConsoleText(alert.Text).trimmed() << '\n';
    }
    FErr.flush();
}

int TCliContext::Fail(const QString &message, int code)
{
    FErr << ConsoleText(message).trimmed() << '\n';
    FErr.flush();
    return code;
}
