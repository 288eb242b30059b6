#include "TMVFWDBInterrupt.h"

#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include <map>
#include <mutex>

namespace {

std::mutex &Mutex()
{
    static std::mutex mutex;
    return mutex;
}

// Qt connection name -> engine handle of its attachment.
std::map<QString, isc_db_handle> &Attachments()
{
    static std::map<QString, isc_db_handle> attachments;
    return attachments;
}

bool HandleOf(const QSqlDatabase &db, isc_db_handle &handle)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return false;
    const QVariant value = db.driver()->handle();
    // Qt's driver hands out its isc_db_handle as it is (an unsigned int with
    // Firebird 3's headers).
    if (!value.isValid() || value.metaType() != QMetaType::fromType<isc_db_handle>())
        return false;
    handle = *static_cast<const isc_db_handle *>(value.constData());
    return handle != 0;
}

} // namespace

void TMVFWDBInterrupt::Add(const QSqlDatabase &db)
{
    isc_db_handle handle = 0;
    if (!HandleOf(db, handle))
        return;
    std::lock_guard lock(Mutex());
    Attachments()[db.connectionName()] = handle;
}

void TMVFWDBInterrupt::Remove(const QSqlDatabase &db)
{
    // Waits for a Cancel() under way, so that it never meets a closed handle.
    std::lock_guard lock(Mutex());
    Attachments().erase(db.connectionName());
}

int TMVFWDBInterrupt::Cancel()
{
    return Cancel([](const QString &) { return true; });
}

int TMVFWDBInterrupt::Cancel(const std::function<bool(const QString &)> &filter)
{
    std::lock_guard lock(Mutex());
    int count = 0;
    for (auto &[name, handle] : Attachments()) {
        if (!filter(name))
            continue;
        ISC_STATUS_ARRAY status{};
        isc_db_handle copy = handle;
        // Fails harmlessly (nothing to cancel) when the attachment is idle.
        if (fb_cancel_operation(status, &copy, fb_cancel_raise) == 0)
            ++count;
    }
    return count;
}

int TMVFWDBInterrupt::Count()
{
    std::lock_guard lock(Mutex());
    return static_cast<int>(Attachments().size());
}
