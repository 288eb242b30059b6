#pragma once

#include <QString>
#include <QtGlobal>

// The folder where the embedded engine keeps its lock files (FIREBIRD_LOCK).
// Every process that works on a database file must use the same lock files
// as every other process on that file: processes with different lock folders
// do not see each other's page locks and corrupt the file. Two kinds:
//
// - The folder per user, "<temporary folder>/lumo-firebird-<uid>" (used when
//   FIREBIRD_LOCK is not set): created with mode 700; used only when it is a
//   real folder (not a link) owned by this user with mode 700. A folder that
//   another user prepared under that name is never used.
// - A folder an administrator chose with FIREBIRD_LOCK (for instance one
//   shared by the group of an office's users): used when it is a real folder
//   owned by this user or by root, that no one outside its owner and group
//   can change, and that this user may use.
//
// A folder that fails these rules is not handed to the engine; Check() then
// raises the reason, in Portuguese, at every attempt to connect.
//
// The lock space of this process is told by the folder's identity (device
// and inode), so that two folders reached under one name (a private /tmp)
// still count as two. TMVFWDBFileLock uses it to refuse a file that a
// process with another lock space holds.
class TMVFWFBLockFolder
{
public:
    TMVFWFBLockFolder() = delete;

    // Chooses and checks the folder (creating the folder per user when it is
    // missing) and points FIREBIRD_LOCK at it when it passes. Done once per
    // process, before the first connection; later calls do nothing.
    static void Prepare();
    // The folder chosen (also when it failed the rules).
    static QString Path();
    // Why the folder cannot be used; empty when it can.
    static QString Problem();
    // Raises EMVDatabaseError with Problem() when there is one.
    static void Check();
    // An identity of the lock space (0 before Prepare or when it failed).
    static quint32 SpaceId();

    // The folder per user for this user.
    static QString DefaultPath();
    // The rules above for one folder: empty when it may be used. ownFolder:
    // the folder per user (created when missing, must be 700 and this
    // user's); otherwise a folder chosen by the administrator.
    static QString Verify(const QString &folder, bool ownFolder);

    static constexpr const char *Variable = "FIREBIRD_LOCK";
};
