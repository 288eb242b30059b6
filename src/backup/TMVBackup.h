#pragma once

#include "IObserver.h"
#include "TMVBackupDatabase.h"
#include "TSubject.h"

#include <QString>
#include <exception>
#include <optional>

// Backup and restore of the working database file. A backup is the file
// compressed as one zlib stream; a restore inflates a backup into the place of
// the working file. Observers of this object see the progress of the copy and
// may cancel it.
class TMVBackup : public TSubject, private IObserver
{
public:
    // AppKey: the product code of the application object; a restored file
    // must carry it. database: how to reach the connections; by default the
    // process's connection registry on the working file (the source of a
    // backup, the target of a restore) and the data layer's belonging test.
    TMVBackup(const QString &fileSource, const QString &AppKey, const QString &fileTarget,
              std::optional<TMVBackupDatabase> database = std::nullopt);

    // Compresses the source (the working file) into the target. This
    // process's connections are closed for the copy and reopened afterwards
    // whatever the outcome; other processes may go on writing, as the file is
    // held still by the engine for the copy (TMVBackupDatabase::Freeze). The
    // written file is read back and inflated before it takes the target's
    // name. True on success; every failure is an exception and leaves an
    // existing target file as it was, and no new one.
    bool Backup();

    // Inflates the source (a backup) into a temporary copy beside the target
    // (the working file), checks that the copy is a database of this
    // application, then closes the connections, puts the copy in the target's
    // place in one rename and reopens them. True on success; on every failure
    // the target stays byte for byte as it was. Refused (EMVDatabaseError)
    // while another process has the working file open. A target that is a
    // symbolic link is followed: the file it names is replaced.
    bool Restore();
    // A server database (TMVFWDBLocation) as the source of a backup or the
    // target of a restore goes through the server instead (TMVBackupServidor.cpp):
    // the backup file holds the server's backup (gbak's format) compressed
    // the same way, taken while the others go on working; the restore is
    // refused while other connections use the database, and a failed one
    // puts the database back as it was.

    QString GetFileTarget() const { return FFileTarget; }
    QString GetFileSource() const { return FFileSource; }
    QString GetAppKey() const { return FAppKey; }

private:
    void Update(const TSubject &subject) override;
    bool UserCanceled() const override { return Canceled(); }

    bool BackupDoServidor();
    bool RestoreNoServidor();
    void UseDatabaseOf(const QString &databaseFile);
    void CheckRestoredDatabase(const QString &temporaryFile) const;
    void CloseDatabase();
    void ReopenDatabase();
    [[noreturn]] void ReopenAfterFailure(std::exception_ptr failure);

    QString FFileSource;
    QString FFileTarget;
    QString FAppKey;
    std::optional<TMVBackupDatabase> FGivenDatabase;
    TMVBackupDatabase FDatabase;
    bool FDatabaseClosed = false;
};
