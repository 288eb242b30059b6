#include "TMVBackupConnections.h"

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
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Registry names (without the Qt prefix) of the open connections on the file.
QStringList OpenConnectionsOn(const QString &databaseFile)
{
    const QString prefix = TMVFWDBConnection::QtConnectionName(QString());
    const QString file = ComparablePath(databaseFile);
    QStringList names;
    for (const QString &qtName : QSqlDatabase::connectionNames()) {
        if (!qtName.startsWith(prefix))
            continue;
        const QSqlDatabase db = QSqlDatabase::database(qtName, false);
        if (db.isOpen() && ComparablePath(db.databaseName()) == file)
            names.append(qtName.mid(prefix.size()));
    }
    return names;
}

} // namespace

TMVBackupDatabase TMVBackupConnections::ForFile(const QString &databaseFile, const QString &appKey)
{
    auto closed = std::make_shared<QStringList>();
    TMVBackupDatabase hooks;
    hooks.Close = [databaseFile, closed] {
        TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
        for (const QString &name : OpenConnectionsOn(databaseFile)) {
            closed->append(name);
            registry.Disconnect(name);
        }
    };
    hooks.Reopen = [closed] {
        TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
        const QStringList names = std::exchange(*closed, QStringList());
        QString failure;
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
