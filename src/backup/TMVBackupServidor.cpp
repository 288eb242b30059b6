// The backup and restore of a database on a Firebird server (TMVBackup's
// server half): the server makes and takes its own backups (gbak through its
// service manager); this machine keeps them in the same compressed file.

#include "TMVBackup.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBLocation.h"
#include "TMVFWDBServerService.h"
#include "TMVFWFile.h"
#include "TQBFWAppDBConnector.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <memory>

namespace {
const QString LineBreak = QStringLiteral("\r\n");
const char *ServiceConnection = "servidor-restauracao";

// A temporary file in a folder, made and named but left for others to write.
std::unique_ptr<QTemporaryFile> TemporaryIn(const QString &folder)
{
    auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".lumo-servidor-XXXXXX")));
    if (!file->open())
        throw EMVFileError(QStringLiteral("Não foi possível criar um arquivo temporário na pasta %1.")
                               .arg(TMVFWFile::Quoted(folder)));
    file->close();
    return file;
}

// Refused while another connection uses the database: asked on a connection
// of its own, after this process closed its own.
void RefuseWhileOthersAttached(const QString &database)
{
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    const QString name = QString::fromLatin1(ServiceConnection);
    registry.AddConnection(name, TQBFWAppDBConnector::Description(database));
    try {
        registry.Connect(name);
        TMVFWDBServerService::RefuseWhileOthersAttached(registry.GetConnection(name),
                                                        QStringLiteral("restaurar o backup"));
    } catch (...) {
        registry.DeleteConnection(name);
        throw;
    }
    registry.DeleteConnection(name);
}
} // namespace

bool TMVBackup::BackupDoServidor()
{
    const TMVFWDBServerService service(TMVFWDBLocation::Parse(FFileSource));
    FFileTarget = FFileTarget.trimmed();
    const auto streamed = TemporaryIn(QFileInfo(FFileTarget).absolutePath());
    service.BackupTo(streamed->fileName());
    TMVFWFile file;
    file.AddObserver(this);
    file.Zip(streamed->fileName(), FFileTarget);
    return true;
}

bool TMVBackup::RestoreNoServidor()
{
    FFileSource = FFileSource.trimmed();
    const TMVFWDBServerService service(TMVFWDBLocation::Parse(FFileTarget));
    const QString folder = QFileInfo(FFileSource).absolutePath();
    const auto inflated = TemporaryIn(folder);
    TMVFWFile file;
    file.AddObserver(this);
    file.UnZip(FFileSource, inflated->fileName());
    if (!TMVFWDBServerService::IsServerBackup(inflated->fileName()))
        throw EMVFileError(QStringLiteral("O arquivo %1 é o backup de um arquivo local, não de um banco de dados em "
                                          "servidor. Restaure-o em um arquivo local.")
                               .arg(TMVFWFile::Quoted(FFileSource))
                           + LineBreak + QStringLiteral("O banco de dados atual não foi alterado."));
    // The database as it is now, to put back when the restore fails.
    const auto current = TemporaryIn(folder);
    service.BackupTo(current->fileName());

    UseDatabaseOf(FFileTarget);
    try {
        CloseDatabase();
        RefuseWhileOthersAttached(FFileTarget);
        QString failure;
        try {
            service.ReplaceFrom(inflated->fileName());
            CheckRestoredDatabase(FFileTarget);
        } catch (const EMVException &error) {
            failure = error.message();
        }
        if (!failure.isEmpty()) {
            service.ReplaceFrom(current->fileName());
            const QString unchanged = QStringLiteral("O banco de dados atual não foi alterado.");
            throw EMVDatabaseError(failure.contains(unchanged) ? failure : failure + LineBreak + unchanged);
        }
    } catch (...) {
        ReopenAfterFailure(std::current_exception());
    }
    try {
        ReopenDatabase();
    } catch (const std::exception &error) {
        throw EMVDatabaseError(QStringLiteral("O backup foi restaurado, mas não foi possível reabrir o banco de dados.")
                               + LineBreak + QString::fromUtf8(error.what()));
    }
    return true;
}
