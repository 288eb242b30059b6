#pragma once

#include <QSqlDatabase>

#include <functional>

// The attachments of this process that a termination signal may interrupt.
// The connection registry adds each attachment it opens and removes it
// before closing it; Cancel() asks the engine to stop the statement each of
// them is running (fb_cancel_operation), from any thread: the statement
// fails with the engine's cancel error, the caller's transaction is rolled
// back by its owner, and nothing half-done is committed.
class TMVFWDBInterrupt
{
public:
    TMVFWDBInterrupt() = delete;

    // An open QIBASE connection (others are ignored).
    static void Add(const QSqlDatabase &db);
    static void Remove(const QSqlDatabase &db);
    // Number of attachments whose running statement was asked to stop.
    static int Cancel();
    // The same for the attachments whose Qt connection name the filter
    // accepts.
    static int Cancel(const std::function<bool(const QString &)> &filter);
    static int Count();
};
