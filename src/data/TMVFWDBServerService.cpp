/*
 * Backs up and replaces a database on a Firebird server by running gbak against the server's
 * service manager, with a local file as gbak's standard output or input. Both directions go
 * through RunGbak, which turns a missing program, a failed start or a bad exit into an exception.
 * The attachment checks work on a connection the caller supplies; BackupTo and ReplaceFrom do not
 * call them, so a caller that needs them must run them first.
 */
#include "TMVFWDBServerService.h"

#include "EMVException.h"
#include "TMVApplication.h"
#include "TMVFWDBServerLogin.h"
#include "TMVFWFBEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {
QString Gbak()
{
    const QString given = qEnvironmentVariable("LUMO_GBAK").trimmed();
    return given.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("gbak")) : given;
}

QString ProductName()
{
    const QString name = TMVApplication::GetInstance().ProductName();
    return name.isEmpty() ? QStringLiteral("MERIDOV LUMO") : name;
}
} // namespace

TMVFWDBServerService::TMVFWDBServerService(const TMVFWDBLocation &location) : FLocation(location)
{
}

int TMVFWDBServerService::OtherAttachments(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    // Leaves out the asking connection and the engine's own system attachments, so with two other
    // users connected the result is 2.
    if (!query.exec(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> "
                                   "CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0"))
        || !query.next())
        throw EMVDatabaseError(QStringLiteral("Não foi possível consultar as conexões do servidor.\r\n")
                               + query.lastError().text());
    return query.value(0).toInt();
}

QString TMVFWDBServerService::OthersAttachedMessage(int others, const QString &operation)
{
    return QStringLiteral("Não é possível %1 agora: %2 outra(s) conexão(ões) usa(m) este banco de dados no "
                          "servidor. Peça aos demais usuários que fechem o %3 (e encerre os processos lumo-cli) "
                          "e tente novamente.")
        .arg(operation)
        .arg(others)
        .arg(ProductName());
}

void TMVFWDBServerService::RefuseWhileOthersAttached(const QSqlDatabase &db, const QString &operation)
{
    const int others = OtherAttachments(db);
    if (others > 0)
        throw EMVDatabaseError(OthersAttachedMessage(others, operation));
}

QString TMVFWDBServerService::ServiceManager() const
{
    // Host "srv" with port 3051 gives "srv/3051:service_mgr"; port 0 leaves out the slash and
    // number.
    return FLocation.Host() + (FLocation.Port() ? QLatin1Char('/') + QString::number(FLocation.Port()) : QString())
           + QStringLiteral(":service_mgr");
}

void TMVFWDBServerService::RunGbak(const QStringList &arguments, const QString &input, const QString &output,
                                   const QString &failure) const
{
    const QString gbak = Gbak();
    if (gbak.isEmpty())
        throw EMVFileError(QStringLiteral("O utilitário gbak do Firebird não foi encontrado."));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), TMVFWFBEngine::Folder());
    environment.insert(QStringLiteral("ISC_USER"), TMVFWDBServerLogin::UserName());
    // Passed in the child's environment, so the password does not appear among gbak's arguments.
    environment.insert(QStringLiteral("ISC_PASSWORD"), TMVFWDBServerLogin::Password());
    process.setProcessEnvironment(environment);
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    if (!output.isEmpty())
        process.setStandardOutputFile(output, QIODevice::Truncate);
    process.start(gbak, QStringList{QStringLiteral("-se"), ServiceManager()} + arguments);
    if (!process.waitForStarted())
        throw EMVFileError(QStringLiteral("Não foi possível executar o gbak do Firebird."));
    // Waits in half-second slices so that OnWait can run in between; if it throws, the QProcess
    // destructor kills gbak on the way out.
    while (!process.waitForFinished(500))
        if (OnWait)
            OnWait();
    const QString report = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // A crashed process has no meaningful exit code, so the exit status is tested as well.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw EMVDatabaseError(failure + QStringLiteral("\r\n") + report);
}

void TMVFWDBServerService::BackupTo(const QString &localFile) const
{
    // "stdout": the service sends the backup over the connection.
    RunGbak({QStringLiteral("-b"), FLocation.Path(), QStringLiteral("stdout")}, QString(), localFile,
            QStringLiteral("Falha no backup do banco de dados feito pelo servidor."));
    // Catches a gbak that reports success but leaves the file empty or missing; size() is 0 for
    // both.
    if (QFileInfo(localFile).size() == 0)
        throw EMVDatabaseError(QStringLiteral("O servidor não enviou o backup do banco de dados."));
}

// Feeds the local file to gbak, whose -rep switch restores over the existing database.
void TMVFWDBServerService::ReplaceFrom(const QString &localFile) const
{
    RunGbak({QStringLiteral("-rep"), QStringLiteral("stdin"), FLocation.Path()}, localFile, QString(),
            QStringLiteral("Falha ao restaurar o banco de dados no servidor."));
}

bool TMVFWDBServerService::IsServerBackup(const QString &localFile)
{
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(1);
    // A database file begins with its header page, whose type byte is 1, so any other first byte
    // passes as a backup; an empty or unreadable file does not.
    return start.size() == 1 && start.at(0) != 0x01;
}
