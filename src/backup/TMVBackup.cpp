/*
 * Carries out the backup or restore of a database file while its connections are out of the way.
 * Backup and Restore each choose the hooks for the working file, close its connections, let a
 * TMVFWFile do the copying and open the connections again on both the success and the failure
 * path. A server location branches off to the server variants before any of this. Progress comes
 * from the TMVFWFile through Update and goes on to this object's own observers.
 */
#include "TMVBackup.h"

#include "EMVException.h"
#include "TMVBackupConnections.h"
#include "TMVFWDBFileLock.h"
#include "TMVFWDBLocation.h"
#include "TMVFWFile.h"
#include "TMVSafeFileWriter.h"

#include <QFileInfo>

#include <exception>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// An exception_ptr can only be looked into by throwing it again, so failure must not be null. The
// application's own exception type is caught before std::exception, because the first handler that
// matches wins.
QString MessageOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const EMVException &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

QString MessageOf(const std::exception &error)
{
    // The pointer form of dynamic_cast gives null for a foreign exception instead of throwing, and
    // its what() is then read as UTF-8.
    if (const auto *own = dynamic_cast<const EMVException *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

// The folder the file really is in (its link followed), where the
// temporary file of its restore goes.
QString RealFolder(const QString &file)
{
    // The canonical path is empty when the file does not exist, as in a restore to a new name; the
    // path as given then decides the folder.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? file : canonical).absolutePath();
}

} // namespace

TMVBackup::TMVBackup(const QString &fileSource, const QString &AppKey, const QString &fileTarget,
                     std::optional<TMVBackupDatabase> database)
    : FFileSource(fileSource), FFileTarget(fileTarget), FAppKey(AppKey), FGivenDatabase(std::move(database))
{
}

void TMVBackup::UseDatabaseOf(const QString &databaseFile)
{
    // Hooks given to the constructor win over those of the connection registry.
    FDatabase = FGivenDatabase ? *FGivenDatabase : TMVBackupConnections::ForFile(databaseFile, FAppKey);
    // Starts each run clean, so a run never reopens on account of an earlier one.
    FDatabaseClosed = false;
}

bool TMVBackup::Backup()
{
    if (TMVFWDBLocation::IsServer(FFileSource))
        return BackupDoServidor();
    FFileTarget = FFileTarget.trimmed();
    TMVSafeFileWriter::RemoveLeftovers(QFileInfo(FFileTarget).absolutePath());
    UseDatabaseOf(FFileSource);
    TMVFWFile file;
    file.AddObserver(this);
    try {
        // Inside the try, so that connections closed before a failure are opened again. The freeze
        // taken next lives only in this block: it is released before the connections are reopened,
        // on success and on failure alike.
        CloseDatabase();
        // Other processes may be writing: the copy is of the file held still.
        const std::shared_ptr<void> frozen = FDatabase.Freeze ? FDatabase.Freeze(FFileSource) : nullptr;
        // PrepareCopy goes along only when the file was really frozen; otherwise Zip gets an empty
        // function and compresses the bytes as they are.
        file.Zip(FFileSource, FFileTarget, frozen ? FDatabase.PrepareCopy : TMVFWFile::TPrepareSource());
    } catch (...) {
        ReopenAfterFailure(std::current_exception());
    }
    // Kept apart from the copy's try: the backup already has its final name here, so the message
    // must say that it was made.
    try {
        ReopenDatabase();
    } catch (const std::exception &error) {
        throw EMVDatabaseError(QStringLiteral("O backup foi gerado, mas não foi possível reabrir o banco de dados.")
                               + LineBreak + MessageOf(error));
    }
    return true;
}

bool TMVBackup::Restore()
{
    if (TMVFWDBLocation::IsServer(FFileTarget))
        return RestoreNoServidor();
    FFileSource = FFileSource.trimmed();
    TMVSafeFileWriter::RemoveLeftovers(RealFolder(FFileTarget));
    // No other process may have the working file open while it is replaced:
    // what it wrote afterwards would go to a file that no longer exists.
    const TMVFWDBFileLock::THandle exclusive =
        TMVFWDBFileLock::Exclusive(FFileTarget, QStringLiteral("restaurar o backup"));
    // Nothing has been closed up to this point, so an exception from the lines above needs no
    // reopening.
    UseDatabaseOf(FFileTarget);
    TMVFWFile file;
    file.AddObserver(this);
    try {
        // Runs when the inflated copy is complete but the target is still the old file. The check
        // comes first, so a rejected copy never costs the connections; closing comes last, just
        // before the rename.
        file.UnZip(FFileSource, FFileTarget, [this](const QString &temporaryFile) {
            CheckRestoredDatabase(temporaryFile);
            CloseDatabase();
        });
    } catch (...) {
        // When the failure came before CloseDatabase, the reopening does nothing and the original
        // exception simply goes on.
        ReopenAfterFailure(std::current_exception());
    }
    try {
        ReopenDatabase();
    } catch (const std::exception &error) {
        throw EMVDatabaseError(
            QStringLiteral("O backup foi restaurado, mas não foi possível reabrir o banco de dados.")
            + LineBreak + MessageOf(error));
    }
    return true;
}

void TMVBackup::Update(const TSubject &subject)
{
    FSubjectInfo = subject.SubjectInfo();
    NotifyObservers();
}

void TMVBackup::CheckRestoredDatabase(const QString &temporaryFile) const
{
    // Without this hook every copy is accepted.
    if (FDatabase.IsApplicationDatabase && !FDatabase.IsApplicationDatabase(temporaryFile))
        throw EMVFileError(QStringLiteral("O arquivo %1 não contém um banco de dados deste aplicativo que possa ser aberto.")
                               .arg(TMVFWFile::Quoted(FFileSource))
                           + LineBreak + QStringLiteral("O banco de dados atual não foi alterado."));
}

void TMVBackup::CloseDatabase()
{
    // With no Close hook the flag stays false, and ReopenDatabase then leaves the Reopen hook
    // alone too.
    if (!FDatabase.Close)
        return;
    // Marked first: a close that fails half-way must still be undone.
    FDatabaseClosed = true;
    FDatabase.Close();
}

void TMVBackup::ReopenDatabase()
{
    if (!FDatabaseClosed)
        return;
    // Cleared before the call, so a reopening that throws is not tried a second time.
    FDatabaseClosed = false;
    if (FDatabase.Reopen)
        FDatabase.Reopen();
}

void TMVBackup::ReopenAfterFailure(std::exception_ptr failure)
{
    try {
        ReopenDatabase();
    } catch (const std::exception &reopenError) {
        // Both messages are kept, the original failure first, since it is the cause the user needs
        // to see.
        throw EMVDatabaseError(MessageOf(failure) + LineBreak + LineBreak
                               + QStringLiteral("Também não foi possível reabrir o banco de dados: ")
                               + MessageOf(reopenError));
    }
    // Rethrown with its own type, so a cancel still reaches the caller as EMVCanceled.
    std::rethrow_exception(failure);
}
