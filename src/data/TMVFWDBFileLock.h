#pragma once

#include <QString>

#include <memory>

// Who uses a database file, across processes: advisory locks of the open
// file description (Linux OFD locks) on bytes far beyond the end of the
// database file itself, which the engine never reads or locks. Nothing is
// written to the file and no file is added beside it; a process that ends,
// however it ends, lets go of its locks.
//
// - Every connection of this process holds the file shared (one lock for
//   all the process's connections on the file, counted).
// - An operation that replaces or rewrites the file (restore, compaction,
//   repair, "Novo" or "Salvar Como" over it) holds it exclusively: it gets
//   the lock only when no other process holds the file, and while it holds
//   it no other process can connect. This process's own connections do not
//   stand in the way (the operation closes them itself).
// - A backup holds a lock of its own while the file is frozen for the copy,
//   so that two backups of one file never overlap and a freeze left by a
//   backup that was killed can be told from one in progress.
// - A shared holder also marks its lock space (the engine's lock folder,
//   TMVFWFBLockFolder) and its user: a process whose lock space differs from
//   the one of a process already on the file is refused, as the engine cannot
//   keep the two from corrupting the file; the message names the other user.
//   Users who share one lock folder share the file as the engine allows.
//
// The locks follow the file, not its name: after a file is replaced by
// another under the same name, the next connection locks the new one.
// Where the file system has no such locks, nothing is refused.
class TMVFWDBFileLock
{
public:
    class THold;
    // Released when the last copy goes; empty when there was nothing to lock
    // (the file does not exist, or the file system has no locks).
    using THandle = std::shared_ptr<THold>;

    TMVFWDBFileLock() = delete;

    // For a connection. Raises EMVDatabaseError when an exclusive operation
    // of another process holds the file or a process of another lock space
    // is on it.
    static THandle Shared(const QString &file);
    // For an operation that replaces or rewrites the file. operacao completes
    // "Não é possível ..." ("restaurar o backup"). Raises EMVDatabaseError
    // when another process holds the file.
    static THandle Exclusive(const QString &file, const QString &operacao);
    // For a backup's freeze. Raises EMVDatabaseError when another backup of
    // the file is under way.
    static THandle Backup(const QString &file);

    // The message of an exclusive operation refused because others use the file.
    static QString EmUsoMessage(const QString &file, const QString &operacao);
};
