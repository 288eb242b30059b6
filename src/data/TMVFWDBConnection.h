#pragma once

#include "TMVDatabaseServerStruct.h"
#include "TMVFWDBFileLock.h"
#include "TMVStatementCache.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

#include <map>
#include <memory>

// The process-wide registry of named database connections. "default" is the
// open working file and serves every query unless another connection is
// named. Names are kept and looked up in lower case. The registry owns its
// connections (Qt connection names "lumo:<name>") and, per connection, the
// cache of prepared statements of the entity manager.
//
// Open and close registry connections through Connect/Disconnect: they keep
// the statement cache in step with the attachment.
class TMVFWDBConnection
{
public:
    static constexpr const char *DefaultName = "default";

    // Created on first use; before that it points FIREBIRD at the engine
    // folder (TMVFWFBEngine) so that the embedded engine reads the product's
    // configuration. Released when the Qt application object goes away.
    static TMVFWDBConnection &GetInstance();

    void AddConnection(const TMVDatabaseServerStruct &description);
    // Creates the connection if the name is new, then configures it from the
    // description (closing it first when it is open). Does not connect.
    void AddConnection(const QString &name, const TMVDatabaseServerStruct &description);

    QSqlDatabase GetConnection() const;
    // An invalid QSqlDatabase when the name is not registered.
    QSqlDatabase GetConnection(const QString &name) const;
    bool HasConnection(const QString &name) const;
    TMVDatabaseServerStruct GetDescription(const QString &name = DefaultName) const;
    bool DeleteConnection(const QString &name);
    int GetConnectionCount() const { return static_cast<int>(FConnections.size()); }

    // Raises EMVDatabaseError carrying the engine's message when the file
    // cannot be attached, and the reason when the engine's lock folder cannot
    // be trusted (TMVFWFBLockFolder) or another process stands in the way
    // (TMVFWDBFileLock: an exclusive operation, another lock space). While
    // connected, the file is held shared by this process.
    void Connect(const QString &name = DefaultName);
    // Closes the attachment; the connection stays registered.
    void Disconnect(const QString &name = DefaultName);
    // Closes every attachment (a process about to end).
    void DisconnectAll();
    // Whether a termination signal cancels the statement the connection is
    // running (TMVFWDBInterrupt); true unless set otherwise before Connect.
    void SetInterruptible(const QString &name, bool interruptible);
    bool IsConnected(const QString &name = DefaultName) const;

    TMVStatementCache &StatementCache(const QString &name = DefaultName);
    // The cache of whichever registry connection this is (by its Qt name);
    // nullptr for a connection the registry does not own.
    TMVStatementCache *StatementCacheOf(const QSqlDatabase &db);

    static QString QtConnectionName(const QString &name);
    // The Qt connect options a description gives ("ISC_DPB_LC_CTYPE=UTF8").
    static QString ConnectOptions(const TMVDatabaseServerStruct &description);

    TMVFWDBConnection(const TMVFWDBConnection &) = delete;
    TMVFWDBConnection &operator=(const TMVFWDBConnection &) = delete;
    ~TMVFWDBConnection();

private:
    TMVFWDBConnection();
    static void DestroyInstance();
    void Register(const QString &key);

    struct TEntry
    {
        TMVDatabaseServerStruct Description;
        std::unique_ptr<TMVStatementCache> Statements = std::make_unique<TMVStatementCache>();
        TMVFWDBFileLock::THandle Use;
        bool Interruptible = true;
    };
    std::map<QString, TEntry> FConnections;
};
