#include "TMVStatementCache.h"

#include "EMVException.h"

#include <QSqlDriver>
#include <QSqlError>

namespace {
// Two values of the driver handle compare equal only for the same attachment
// of the same connection; a reconnect outside the registry changes it.
bool SameHandle(const QVariant &a, const QVariant &b)
{
    return a.isValid() && b.isValid() && a.metaType() == b.metaType() && a.data() && b.data()
           && memcmp(a.constData(), b.constData(), a.metaType().sizeOf()) == 0;
}
} // namespace

QSqlQuery &TMVStatementCache::Get(const QSqlDatabase &db, const QString &sql)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!SameHandle(handle, FHandle)) {
        Clear();
        FHandle = handle;
    }
    auto found = FQueries.find(sql);
    if (found != FQueries.end())
        return *found.value();

    auto query = std::make_shared<QSqlQuery>(db);
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw EMVDatabaseError(query->lastError().text() + QStringLiteral("\r\n") + sql);
    FQueries.insert(sql, query);
    return *query;
}

void TMVStatementCache::Clear()
{
    FQueries.clear();
    FHandle = QVariant();
}
