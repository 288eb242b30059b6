/*
 * Runs gbak and gfix as child processes to compact, mend or back up a database file. Compactar and
 * Reparar first take an exclusive lock, then close the registry connection if it is on the same
 * file, run the utility and call Reconnect at the end; Backup itself takes no lock and closes no
 * connection. All three go through Run, which appends what the utility printed to Log. The restore
 * writes to the log file instead, which GetLog reads and which is deleted together with the
 * object.
 */
#include "TMVFWFBEFix.h"

#include "EMVException.h"
#include "TMVFWDBAdmin.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBFileLock.h"
#include "TMVFWFBEngine.h"
#include "TQBFWAppFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace {
QString Missing(const QString &program)
{
    return QStringLiteral("Não é possível efetuar essa operação pois você nao possui o arquivo ") + program;
}

bool SameFile(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath().trimmed().compare(QFileInfo(b).absoluteFilePath().trimmed(),
                                                             Qt::CaseInsensitive) == 0;
}
} // namespace

// A program named by the variable is returned as given, without looking whether it exists; a wrong
// path shows up later as -1 from Run. When neither the variable nor PATH gives one, the result is
// empty, which the callers test before they start anything.
QString TMVFWFBEFix::FindUtility(const char *variable, const char *program)
{
    const QString given = qEnvironmentVariable(variable).trimmed();
    if (!given.isEmpty())
        return given;
    return QStandardPaths::findExecutable(QString::fromLatin1(program));
}

// FNomeArquivoLog is built from FPastaRaiz, so FPastaRaiz must stay declared before it in the
// class: members are initialised in declaration order.
TMVFWFBEFix::TMVFWFBEFix()
    : FConnectionName(QString::fromLatin1(TMVFWDBConnection::DefaultName)), FPastaRaiz(TQBFWAppFolder::Path()),
      FGBak(FindUtility("LUMO_GBAK", "gbak")), FGFix(FindUtility("LUMO_GFIX", "gfix")),
      FNomeArquivoLog(QDir(FPastaRaiz).filePath(QStringLiteral("log.txt")))
{
    QFile::remove(FNomeArquivoLog);
}

TMVFWFBEFix::~TMVFWFBEFix()
{
    QFile::remove(FNomeArquivoLog);
}

void TMVFWFBEFix::SetDBConnection(const QString &connectionName)
{
    FConnectionName = connectionName;
}

int TMVFWFBEFix::Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), TMVFWFBEngine::Folder());
    environment.insert(QStringLiteral("ISC_USER"), TMVFWDBAdmin::UserName());
    environment.insert(QStringLiteral("ISC_PASSWORD"), TMVFWDBAdmin::Password());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    while (!process.waitForFinished(500))
        if (OnWait)
            OnWait();
    // Output is read only after the process ended, so Log gains nothing while OnWait is being
    // called. Lines are appended; those of earlier runs stay.
    const QString output = QString::fromLocal8Bit(process.readAll());
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        Log << line.trimmed();
    // A crash also gives -1, so callers need only compare with 0.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool TMVFWFBEFix::IsOnConnectedFile(const QString &database) const
{
    const TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    return registry.IsConnected(FConnectionName)
           && SameFile(registry.GetConnection(FConnectionName).databaseName(), database);
}

// Leaves alone a connection that is unregistered, already open or without a database name; the
// last would have nothing to open.
void TMVFWFBEFix::Reconnect()
{
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    if (!registry.HasConnection(FConnectionName) || registry.IsConnected(FConnectionName)
        || registry.GetConnection(FConnectionName).databaseName().isEmpty())
        return;
    registry.Connect(FConnectionName);
}

// Day, month, year, hour, minute and second make 14 digits before the suffix. Staying in the
// database's own folder keeps the later rename within one file system, which rename(2) requires.
QString TMVFWFBEFix::IntermediateName(const QString &database, const QString &suffix) const
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDir(QFileInfo(database).absolutePath())
        .filePath(now.toString(QStringLiteral("ddMMyyyy")) + now.toString(QStringLiteral("HHmmss")) + suffix);
}

void TMVFWFBEFix::Backup(const QString &source, const QString &target)
{
    if (FGBak.isEmpty())
        throw EMVFileError(Missing(QStringLiteral("gbak")));
    // No garbage collection, backup, ignore limbo transactions, verbose.
    const int exitCode = Run(FGBak, {QStringLiteral("-g"), QStringLiteral("-b"), QStringLiteral("-z"),
                                     QStringLiteral("-l"), QStringLiteral("-v"), source, target});
    if (exitCode != 0)
        throw EMVDatabaseError(QStringLiteral("Falha na cópia de segurança do banco de dados.\r\n") + Log.join(QStringLiteral("\r\n")));
}

void TMVFWFBEFix::Compactar(const QString &database)
{
    if (FGBak.isEmpty())
        throw EMVFileError(Missing(QStringLiteral("gbak")));
    // The compacted copy replaces the file: no other process may have it open.
    const TMVFWDBFileLock::THandle exclusive =
        TMVFWDBFileLock::Exclusive(database, QStringLiteral("compactar o banco de dados"));
    const bool wasConnected = IsOnConnectedFile(database);
    if (wasConnected)
        TMVFWDBConnection::GetInstance().Disconnect(FConnectionName);
    // A working file reached through a symbolic link is replaced where it
    // is; the link stays.
    const QString canonical = QFileInfo(database).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist; the given path is then kept.
    const QString file = canonical.isEmpty() ? database : canonical;
    const QString backup = IntermediateName(file, QStringLiteral(".bk"));
    const QString restored = IntermediateName(file, QStringLiteral(".restaurado"));
    // An EMVException is turned into this text instead of leaving at once, so that the clean-up
    // and Reconnect below run first.
    QString failure;
    try {
        Backup(file, backup);
        QFile::remove(FNomeArquivoLog); // gbak refuses to write over an old log
        const int exitCode = Run(FGBak, {QStringLiteral("-c"), QStringLiteral("-z"), QStringLiteral("-v"),
                                         QStringLiteral("-p"), QStringLiteral("4096"), QStringLiteral("-y"),
                                         FNomeArquivoLog, backup, restored});
        // An exit code of 0 is not enough: the restored file must also exist before it may take
        // the original's place.
        if (exitCode != 0 || !QFileInfo(restored).isFile())
            failure = QStringLiteral("Falha ao restaurar a cópia compactada do banco de dados.");
        else {
            // The rename brings the new file's own permissions with it, so the original's are
            // copied first.
            QFile::setPermissions(restored, QFile::permissions(file));
            // rename(2) puts the new file in place in one step.
            if (std::rename(QFile::encodeName(restored).constData(), QFile::encodeName(file).constData()) != 0)
                failure = QStringLiteral("Não foi possível substituir o banco de dados pela cópia compactada.");
        }
    } catch (const EMVException &e) {
        failure = e.message();
    }
    QFile::remove(backup);
    // After a successful rename this name is gone and the removal does nothing.
    QFile::remove(restored);
    Reconnect();
    if (!failure.isEmpty())
        throw EMVDatabaseError(failure);
}

void TMVFWFBEFix::Reparar(const QString &database)
{
    if (FGFix.isEmpty())
        throw EMVFileError(Missing(QStringLiteral("gfix")));
    // The repair rewrites pages that other processes may be reading.
    const TMVFWDBFileLock::THandle exclusive =
        TMVFWDBFileLock::Exclusive(database, QStringLiteral("reparar o banco de dados"));
    if (IsOnConnectedFile(database))
        TMVFWDBConnection::GetInstance().Disconnect(FConnectionName);
    // Mend the database, ignoring checksum errors.
    Run(FGFix, {QStringLiteral("-m"), QStringLiteral("-i"), database});
    Reconnect();
}

QString TMVFWFBEFix::GetLog()
{
    QString failure;
    // Five attempts with four pauses between them: at 5000 ms each, an unreadable file raises
    // after about 20 s. The thread sleeps meanwhile and OnWait is not called.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        QFile file(FNomeArquivoLog);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromLocal8Bit(file.readAll());
            Log = text.split(QLatin1Char('\n'));
            return text;
        }
        failure = file.errorString();
        if (attempt < 5)
            QThread::msleep(static_cast<unsigned long>(FLogAttemptPause));
    }
    throw EMVFileError(QStringLiteral("Ocorreu um erro ao tentar ler o arquivo de log\r\n\r\n") + failure);
}
