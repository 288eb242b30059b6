#pragma once

#include "TMVBackupDatabase.h"

#include <QString>

// The backup's hooks on the process's connection registry (TMVFWDBConnection):
// Close disconnects every registry connection attached to the database file
// (the working connection "default" and any other on the same file), Reopen
// connects again exactly those, IsApplicationDatabase is the data layer's
// belonging test (DBINFO.APPKEY equals the product key) on a connection of its
// own, and Freeze / PrepareCopy are the engine's physical backup state
// (TMVFWDBFreeze), so that other processes may go on writing during a backup. Like every use of the registry, the hooks run on the thread that owns
// the connections.
class TMVBackupConnections
{
public:
    TMVBackupConnections() = delete;

    static TMVBackupDatabase ForFile(const QString &databaseFile, const QString &appKey);
};
