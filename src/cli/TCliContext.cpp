#include "TCliContext.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "TMVAlertList.h"
#include "TMVConsoleObserver.h"
#include "competencia/TCompetenciaAtual.h"
#include "TMVApplication.h"
#include "TMVExplicacaoFalha.h"
#include "TMVFWDBLocation.h"
#include "TQBFWMain.h"

#include <QFileInfo>
#include <cstdio>

namespace {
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
    delete FObserver;
}

QString TCliContext::DatabaseFile() const
{
    if (FDatabaseOpen)
        return TQBFWMain::CurrentDatabase();
    if (TMVFWDBLocation::IsServer(FDatabaseFile))
        return TMVFWDBLocation::Parse(FDatabaseFile).Text();
    if (!FDatabaseFile.isEmpty())
        return QFileInfo(FDatabaseFile).absoluteFilePath();
    return TQBFWMain::CurrentDatabase();
}

void TCliContext::OpenDatabase()
{
    if (FDatabaseOpen)
        return;
    // The same start-up as the application's: the settings file, the default
    // working file created on a first run, or the file given on the command
    // line; then connect, belonging test and upgrade.
    TQBFWMain main;
    if (!FDatabaseFile.isEmpty()) {
        // A file named with --db needs nothing from the application folder:
        // the command works even where that folder cannot be written.
        // A server database is looked for by the server itself.
        if (!TMVFWDBLocation::IsServer(FDatabaseFile) && !QFileInfo::exists(FDatabaseFile))
            throw EMVFileError(QStringLiteral("O arquivo de banco de dados não foi encontrado: ") + FDatabaseFile);
        const TQBFWOutcome opened = main.AbrirArquivoInformado(FDatabaseFile);
        if (!opened.Ok)
            throw EMVDatabaseError(opened.Message);
        FDatabaseOpen = true;
        return;
    }
    const TQBFWMain::TStartUp startUp = main.Iniciar({});
    if (!startUp.Outcome.Ok)
        throw EMVDatabaseError(startUp.Outcome.Message);
    FDatabaseOpen = true;
}

int TCliContext::SelectCompetencia()
{
    OpenDatabase();
    int key = 0;
    if (!FCompetencia.isEmpty()) {
        bool ok = false;
        key = FCompetencia.toInt(&ok);
        if (!ok || key <= 0)
            throw EMVException(QStringLiteral("Competência inválida: ") + FCompetencia);
    }
    const TCompetenciaAtual::TCarga carga = TCompetenciaAtual().Carregar(key);
    if (carga == TCompetenciaAtual::TCarga::Carregada)
        return key ? key : TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt();
    if (key != 0)
        throw EMVException(QStringLiteral("A competência ") + FCompetencia + QStringLiteral(" não existe."));
    throw EMVException(TCompetenciaAtual::Mensagem(carga).section(QStringLiteral("\r\n"), 0, 0)
                       + QStringLiteral(" Use \"lumo-cli competencia selecionar ID\" ou --competencia ID."));
}

TMVConsoleObserver &TCliContext::Observer()
{
    if (!FObserver)
        FObserver = new TMVConsoleObserver(stderr);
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
    // The engine's and the disk's failures in words the user can act on,
    // without the statement that failed.
    FErr << ConsoleText(TMVExplicacaoFalha::Mensagem(message)).trimmed() << '\n';
    FErr.flush();
    return code;
}
