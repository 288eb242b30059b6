#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

// Writing statements prepared once per connection and reused with new bound
// values (reading statements are not reused: see MVEntityMananger).
// The entity manager builds the same few statements per model class over and
// over; preparing each only once saves the engine's parse and plan work.
// The cache belongs to one registry connection and is emptied whenever that
// connection is closed or reconfigured (a prepared statement lives in one
// attachment only).
class TMVStatementCache
{
public:
    // The prepared statement for this text; prepares it on first use.
    // Raises EMVDatabaseError when the engine refuses the text.
    QSqlQuery &Get(const QSqlDatabase &db, const QString &sql);
    void Remove(const QString &sql) { FQueries.remove(sql); }
    void Clear();
    int Count() const { return static_cast<int>(FQueries.size()); }

private:
    QHash<QString, std::shared_ptr<QSqlQuery>> FQueries;
    QVariant FHandle; // driver handle of the attachment the statements belong to
};
