#pragma once

#include "TMVFWDBFileLock.h"

#include <QString>
#include <QtGlobal>

// Keeps a live database file still while it is copied byte for byte, however
// many processes write to it: the engine's physical backup state (ALTER
// DATABASE BEGIN BACKUP). From then on every change goes to a delta file
// beside it ("<file>.delta") and the main file stays as it was at that
// moment, a consistent image; End() (ALTER DATABASE END BACKUP) merges the
// delta back. The writers do not wait.
//
// The frozen file carries the backup state in its header, so a copy of it
// will not open as it is (the engine looks for the delta). ClearBackupMark
// turns a copy's header back to the normal state, the change the engine's
// own "nbackup -F" makes.
//
// One freeze per file at a time, across processes (TMVFWDBFileLock::Backup).
// A file still frozen by a backup that never ended (a process killed during
// the copy) is merged back first.
class TMVFWDBFreeze
{
public:
    // Raises EMVDatabaseError with a Portuguese message when the file cannot
    // be frozen (another backup under way, the engine refuses).
    explicit TMVFWDBFreeze(const QString &database);
    // Ends the freeze when End() was not called; a failure is then ignored
    // (the next freeze of the file ends it).
    ~TMVFWDBFreeze();
    TMVFWDBFreeze(const TMVFWDBFreeze &) = delete;
    TMVFWDBFreeze &operator=(const TMVFWDBFreeze &) = delete;

    // Merges the delta back and lets the next freeze of the file come;
    // raises EMVDatabaseError when the engine refuses.
    void End();

    // The header page of a copy of a frozen file (its first bytes), turned to
    // the normal state. Raises EMVDatabaseError when the bytes are not the
    // header of a frozen file of the engine's on-disk format 12.
    static void ClearBackupMark(char *data, qint64 size);

    // State of the engine's physical backup of the file's header: 0 normal,
    // 1 frozen, 2 merging; -1 when the bytes are not a header it knows.
    static int BackupState(const char *data, qint64 size);

private:
    void Run(const QString &sql);
    int CurrentState();

    QString FDatabase;
    QString FConnection;
    TMVFWDBFileLock::THandle FLock;
    bool FFrozen = false;
};
