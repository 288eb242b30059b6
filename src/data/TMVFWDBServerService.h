#pragma once

#include "TMVFWDBLocation.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// What touches a server database's file goes through the server itself:
// a backup is the server's own (gbak through its service manager, streamed
// to this machine while the others go on working: the image is the one of a
// single snapshot), and a restore replaces the database through the same
// service. The operations that replace the database are refused while other
// users are attached (the server's MON$ATTACHMENTS).
//
// The login is the server login (TMVFWDBServerLogin); gbak gets it in its
// environment, never on its command line.
class TMVFWDBServerService
{
public:
    explicit TMVFWDBServerService(const TMVFWDBLocation &location);

    // Attachments of other processes to the database (the server's own
    // system attachments and the one asking excluded). A user who is not the
    // database's administrator sees only the attachments of his own login.
    static int OtherAttachments(const QSqlDatabase &db);
    // Raises EMVDatabaseError naming the operation when OtherAttachments > 0.
    static void RefuseWhileOthersAttached(const QSqlDatabase &db, const QString &operation);
    static QString OthersAttachedMessage(int others, const QString &operation);

    // Writes the server's backup of the database (gbak's format) to a local
    // file. Raises EMVDatabaseError with gbak's report on failure.
    void BackupTo(const QString &localFile) const;
    // Replaces the database on the server with a backup in gbak's format
    // from a local file. Raises EMVDatabaseError with gbak's report.
    void ReplaceFrom(const QString &localFile) const;

    // Whether a file holds a backup in gbak's format rather than the image
    // of a database file (whose first page is the header page, type 1).
    static bool IsServerBackup(const QString &localFile);

    // Called every half second while gbak runs (the screens keep painting).
    std::function<void()> OnWait;

private:
    void RunGbak(const QStringList &arguments, const QString &input, const QString &output,
                 const QString &failure) const;
    QString ServiceManager() const;

    TMVFWDBLocation FLocation;
};
