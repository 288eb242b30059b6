/*
 * Builds the hooks through which a backup or restore reaches the connection registry. Close finds
 * the open registry connections on the database file, notes their names and disconnects them;
 * Reopen takes the noted names and connects them again. The two share one list, so Reopen touches
 * only what Close noted.
 */
#include "TMVBackupConnections.h"
#include "TMVFWDBLocation.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBFreeze.h"
#include "TQBFWMain.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>
#include <utility>

namespace {

QString ComparablePath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // A file that does not exist has no canonical path; its absolute path is compared instead.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The connection is on that database: a local file by its real path, a
// server database by its server and its path there.
bool IsOn(const QSqlDatabase &db, const QString &databaseFile)
{
    const TMVFWDBLocation location = TMVFWDBLocation::Parse(databaseFile);
    if (!location.IsRemote())
        return db.hostName().isEmpty() && ComparablePath(db.databaseName()) == ComparablePath(databaseFile);
    // A port that is not positive counts as 0, so a connection reporting -1 matches a location
    // whose port is 0.
    return db.hostName().compare(location.Host(), Qt::CaseInsensitive) == 0
           && (db.port() > 0 ? db.port() : 0) == location.Port() && db.databaseName() == location.Path();
}

// Registry names (without the Qt prefix) of the open connections on the file.
QStringList OpenConnectionsOn(const QString &databaseFile)
{
    const QString prefix = TMVFWDBConnection::QtConnectionName(QString());
    QStringList names;
    for (const QString &qtName : QSqlDatabase::connectionNames()) {
        if (!qtName.startsWith(prefix))
            continue;
        // The false keeps Qt from opening a closed connection just because it is looked up.
        const QSqlDatabase db = QSqlDatabase::database(qtName, false);
        if (db.isOpen() && IsOn(db, databaseFile))
            names.append(qtName.mid(prefix.size()));
    }
    return names;
}

} // namespace

TMVBackupDatabase TMVBackupConnections::ForFile(const QString &databaseFile, const QString &appKey)
{
    // Held by shared pointer because each hook captures by value: both lambdas, and any copies of
    // them, must see the same list.
    auto closed = std::make_shared<QStringList>();
    TMVBackupDatabase hooks;
    hooks.Close = [databaseFile, closed] {
        TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
        for (const QString &name : OpenConnectionsOn(databaseFile)) {
            // Noted before disconnecting, so a disconnect that throws still leaves the name for
            // Reopen.
            closed->append(name);
            registry.Disconnect(name);
        }
    };
    hooks.Reopen = [closed] {
        TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
        // Taking the names empties the list, so a second Reopen connects nothing and a later Close
        // starts afresh.
        const QStringList names = std::exchange(*closed, QStringList());
        QString failure;
        // One connection that fails does not keep the others closed: all names are tried, and the
        // first failure's message is thrown at the end.
        for (const QString &name : names) {
            try {
                registry.Connect(name);
            } catch (const EMVException &error) {
                if (failure.isEmpty())
                    failure = error.message();
            }
        }
        if (!failure.isEmpty())
            throw EMVDatabaseError(failure);
    };
    hooks.IsApplicationDatabase = [appKey](const QString &fileName) {
        return TQBFWMain(appKey).BancoPertenceAPP(appKey, fileName);
    };
    hooks.Freeze = [](const QString &fileName) -> std::shared_ptr<void> {
        return std::make_shared<TMVFWDBFreeze>(fileName);
    };
    hooks.PrepareCopy = &TMVFWDBFreeze::ClearBackupMark;
    return hooks;
}
