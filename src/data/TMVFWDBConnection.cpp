/*
 * Keeps the named connections in one map and pairs each with its Qt connection, prepared
 * statements, file lock and interrupt setting. A name is configured through AddConnection, opened
 * by Connect and closed by Disconnect, and the last two keep the lock and the statements in step
 * with the attachment. Names pass through Key before a lookup, so case and outer blanks do not
 * matter. GetConnection and StatementCacheOf first ask for a copy belonging to the running thread,
 * whereas Connect and Disconnect work on the registry's own connection.
 */
#include "TMVFWDBConnection.h"

#include "EMVException.h"
#include "TMVFWDBInterrupt.h"
#include "TMVFWFBEngine.h"
#include "TMVThreadConnections.h"
#include "TMVFWFBLockFolder.h"
#include "TMVSignalWatch.h"

#include <QCoreApplication>
#include <QSqlError>

namespace {
TMVFWDBConnection *&Instance()
{
    static TMVFWDBConnection *instance = nullptr;
    return instance;
}

QString Key(const QString &name)
{
    return name.trimmed().toLower();
}

bool IsTrue(const QString &value)
{
    const QString v = value.trimmed().toUpper();
    return v == QLatin1String("TRUE") || v == QLatin1String("S") || v == QLatin1String("1");
}
} // namespace

TMVFWDBConnection &TMVFWDBConnection::GetInstance()
{
    if (!Instance()) {
        TMVFWFBEngine::ApplyEnvironment();
        Instance() = new TMVFWDBConnection();
        // The post routine runs when the application object is destroyed, which closes the
        // connections at that point instead of during static destruction.
        if (QCoreApplication::instance())
            qAddPostRoutine(&TMVFWDBConnection::DestroyInstance);
    }
    return *Instance();
}

// The pointer is reset so that a later GetInstance builds a new registry instead of returning the
// deleted one.
void TMVFWDBConnection::DestroyInstance()
{
    delete Instance();
    Instance() = nullptr;
}

TMVFWDBConnection::TMVFWDBConnection()
{
    Register(QString::fromLatin1(DefaultName));
}

TMVFWDBConnection::~TMVFWDBConnection()
{
    // DeleteConnection erases the entry, which would invalidate a running iterator, so the loop
    // takes the first entry again each time. The name passed lives inside that entry;
    // DeleteConnection makes its own key from it before erasing.
    while (!FConnections.empty())
        DeleteConnection(FConnections.begin()->first);
}

// Key gives the same result when applied twice, so a raw name and a normalised key lead to the
// same Qt name. StatementCacheOf strips the "lumo:" prefix by its length, so both must change
// together.
QString TMVFWDBConnection::QtConnectionName(const QString &name)
{
    return QStringLiteral("lumo:") + Key(name);
}

// Expects a normalised key that is not yet in the map: addDatabase replaces an existing Qt
// connection of the same name, while emplace would leave the old entry in place.
void TMVFWDBConnection::Register(const QString &key)
{
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QtConnectionName(key));
    FConnections.emplace(key, TEntry{});
}

void TMVFWDBConnection::AddConnection(const TMVDatabaseServerStruct &description)
{
    AddConnection(QString::fromLatin1(DefaultName), description);
}

QString TMVFWDBConnection::ConnectOptions(const TMVDatabaseServerStruct &description)
{
    QStringList options;
    for (auto it = description.Param.cbegin(); it != description.Param.cend(); ++it) {
        const QString key = it.key().trimmed();
        if (key.compare(QLatin1String("USEUnicode"), Qt::CaseInsensitive) == 0 && IsTrue(it.value()))
            options << QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
        else if (key.startsWith(QLatin1String("ISC_DPB_"), Qt::CaseInsensitive))
            options << key + QLatin1Char('=') + it.value().trimmed();
        // SQLDialect (always 3 with this driver), InterBase.CharLength and the
        // client library path have no counterpart in the Qt driver.
    }
    // USEUnicode set to "S" and an explicit ISC_DPB_LC_CTYPE of "UTF8" both yield
    // "ISC_DPB_LC_CTYPE=UTF8", which is kept once. Only identical strings merge; two different
    // values for one option both remain.
    options.removeDuplicates();
    return options.join(QLatin1Char(';'));
}

void TMVFWDBConnection::AddConnection(const QString &name, const TMVDatabaseServerStruct &description)
{
    const QString key = Key(name);
    if (!FConnections.contains(key))
        Register(key);
    const QString driverName = TMVFWDataDriverInfo::QtDriverName(description.DatabaseProvider);
    if (driverName != QLatin1String("QIBASE"))
        throw EMVDatabaseError(QStringLiteral("Provedor de banco de dados não suportado: ")
                               + TMVFWDataDriverInfo::ProviderName(description.DatabaseProvider));

    // New settings apply only at the next open, so the old attachment, its statements and the lock
    // on the old file are given up first.
    Disconnect(key);
    // QSqlDatabase is a handle to a shared connection, so the setters below configure the
    // registered one. The false argument keeps the lookup from opening it.
    QSqlDatabase db = QSqlDatabase::database(QtConnectionName(key), false);
    db.setHostName(description.Host);
    // Port 0 in the description means none was given; -1 is how Qt marks an unset port.
    db.setPort(description.Port == 0 ? -1 : static_cast<int>(description.Port));
    db.setDatabaseName(description.DatabaseName);
    db.setUserName(description.Username);
    db.setPassword(description.Password);
    db.setConnectOptions(ConnectOptions(description));
    FConnections[key].Description = description;
}

QSqlDatabase TMVFWDBConnection::GetConnection() const
{
    return GetConnection(QString::fromLatin1(DefaultName));
}

QSqlDatabase TMVFWDBConnection::GetConnection(const QString &name) const
{
    const QString key = Key(name);
    // Work running on a thread of its own uses that thread's copy.
    const QString copia = TMVThreadConnections::QtName(key);
    if (!copia.isEmpty())
        return QSqlDatabase::database(copia, false);
    if (!FConnections.contains(key))
        return QSqlDatabase();
    return QSqlDatabase::database(QtConnectionName(key), false);
}

bool TMVFWDBConnection::HasConnection(const QString &name) const
{
    return FConnections.contains(Key(name));
}

TMVDatabaseServerStruct TMVFWDBConnection::GetDescription(const QString &name) const
{
    const auto found = FConnections.find(Key(name));
    return found == FConnections.end() ? TMVDatabaseServerStruct() : found->second.Description;
}

bool TMVFWDBConnection::DeleteConnection(const QString &name)
{
    const QString key = Key(name);
    if (!FConnections.contains(key))
        return false;
    Disconnect(key);
    // The entry goes before the Qt connection because its statement cache must not outlive it;
    // removeDatabase expects no query to be using the connection any more.
    FConnections.erase(key);
    QSqlDatabase::removeDatabase(QtConnectionName(key));
    return true;
}

void TMVFWDBConnection::Connect(const QString &name)
{
    const QString key = Key(name);
    if (!FConnections.contains(key))
        throw EMVDatabaseError(QStringLiteral("Conexão de banco de dados não registrada: ") + key);
    QSqlDatabase db = QSqlDatabase::database(QtConnectionName(key), false);
    // An open connection keeps its statements and its lock; calling Connect again does nothing.
    if (db.isOpen())
        return;
    TEntry &entry = FConnections[key];
    entry.Statements->Clear();
    // The engine is never handed a lock folder it should not trust, and a
    // local file is marked as used by this process before it is attached.
    TMVFWFBLockFolder::Check();
    // Held locally until the open succeeds: if it fails, the exception destroys the handle and the
    // file is no longer marked as used. Only a connection without a host name takes the lock.
    TMVFWDBFileLock::THandle use;
    if (db.hostName().isEmpty() && !db.databaseName().isEmpty())
        use = TMVFWDBFileLock::Shared(db.databaseName());
    if (!db.open()) {
        const QString message = db.lastError().text();
        throw EMVDatabaseError(message.isEmpty() ? QStringLiteral("Falha ao conectar ao banco de dados.") : message);
    }
    entry.Use = std::move(use);
    if (entry.Interruptible)
        TMVFWDBInterrupt::Add(db);
    // The engine installs its own signal handlers at its first attach.
    TMVSignalWatch::Reinstall();
}

void TMVFWDBConnection::SetInterruptible(const QString &name, bool interruptible)
{
    const auto found = FConnections.find(Key(name));
    if (found != FConnections.end())
        found->second.Interruptible = interruptible;
}

void TMVFWDBConnection::Disconnect(const QString &name)
{
    const QString key = Key(name);
    if (!FConnections.contains(key))
        return;
    // Prepared statements hold the attachment; they go first.
    TEntry &entry = FConnections[key];
    // An unregistered name has returned above, so this lookup cannot add an entry.
    entry.Statements->Clear();
    QSqlDatabase db = QSqlDatabase::database(QtConnectionName(key), false);
    TMVFWDBInterrupt::Remove(db);
    if (db.isOpen())
        db.close();
    // Released after the close, so that an exclusive operation elsewhere cannot start while this
    // attachment still uses the file.
    entry.Use.reset();
}

void TMVFWDBConnection::DisconnectAll()
{
    // Disconnect changes entries in place and neither adds nor erases any, so the iteration stays
    // valid.
    for (const auto &[key, entry] : FConnections)
        Disconnect(key);
}

bool TMVFWDBConnection::IsConnected(const QString &name) const
{
    // On a thread with its own copy this reports the state of that copy, not of the registry's
    // connection.
    const QSqlDatabase db = GetConnection(name);
    return db.isValid() && db.isOpen();
}

TMVStatementCache &TMVFWDBConnection::StatementCache(const QString &name)
{
    const QString key = Key(name);
    // Checked first because the operator[] below would otherwise add an entry that has no Qt
    // connection. The reference returned survives Disconnect, which only clears the cache, but not
    // DeleteConnection.
    if (!FConnections.contains(key))
        throw EMVDatabaseError(QStringLiteral("Conexão de banco de dados não registrada: ") + key);
    return *FConnections[key].Statements;
}

TMVStatementCache *TMVFWDBConnection::StatementCacheOf(const QSqlDatabase &db)
{
    const QString qtName = db.connectionName();
    if (TMVStatementCache *copia = TMVThreadConnections::StatementCache(qtName))
        return copia;
    if (!qtName.startsWith(QLatin1String("lumo:")))
        return nullptr;
    // Skips the five characters of the prefix: "lumo:default" is looked up as "default".
    auto found = FConnections.find(qtName.mid(5));
    return found == FConnections.end() ? nullptr : found->second.Statements.get();
}
