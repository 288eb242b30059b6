#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// How a backup or restore reaches the working database. The backup copies a
// file that must not change under it, and the restore replaces the file under
// the open connection, so both close every connection of this process to the
// file first and open them again afterwards, on success and on failure.
// The hooks run on the thread that calls TMVBackup::Backup or Restore; when
// that is a worker, they must hand the work to the connections' own thread.
struct TMVBackupDatabase
{
    // Closes every connection of this process on the working file.
    std::function<void()> Close;
    // Opens again what Close closed.
    std::function<void()> Reopen;
    // True when the file is a database of this application (checked on the
    // restored copy before it replaces the working file).
    std::function<bool(const QString &fileName)> IsApplicationDatabase;
    // Keeps the file still while it is copied, whoever writes to it, until
    // the returned object goes (the engine's physical backup state). Empty:
    // the file is copied as it is.
    std::function<std::shared_ptr<void>(const QString &fileName)> Freeze;
    // Turns the copy of a frozen file into a file that opens by itself, on
    // the bytes in memory before they are compressed.
    std::function<void(char *data, qint64 size)> PrepareCopy;
};
