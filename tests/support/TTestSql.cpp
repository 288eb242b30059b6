/*
 * Runs each SQL statement as a prepared query on the stored connection. The public methods that
 * take SQL make a query of their own and hand it to Run(); on failure TryExec() keeps the message,
 * while the others throw the one Failure() builds. Count() goes through Scalar().
 */
#include "TTestSql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

static bool Run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // A statement refused here never reaches the binding; the query's lastError() holds the reason
    // for the caller.
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

static std::runtime_error Failure(const QSqlQuery &query, const QString &sql)
{
    return std::runtime_error(
        QStringLiteral("%1\n  in: %2").arg(query.lastError().text(), sql).toStdString());
}

void TTestSql::Exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(FDatabase);
    if (!Run(query, sql, values))
        throw Failure(query, sql);
}

bool TTestSql::TryExec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(FDatabase);
    const bool ok = Run(query, sql, values);
    // Success clears the message of an earlier failure.
    FLastError = ok ? QString() : query.lastError().text();
    return ok;
}

QVariant TTestSql::Scalar(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(FDatabase);
    if (!Run(query, sql, values))
        throw Failure(query, sql);
    return query.next() ? query.value(0) : QVariant();
}

QList<QVariantList> TTestSql::Rows(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(FDatabase);
    // Rows are read once, in order, so the query need not support moving back.
    query.setForwardOnly(true);
    if (!Run(query, sql, values))
        throw Failure(query, sql);
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int column = 0; column < query.record().count(); ++column)
            row.append(query.value(column));
        rows.append(row);
    }
    return rows;
}

int TTestSql::Count(const QString &table) const
{
    // The name is put into the text because a placeholder can stand for a value, not for a table.
    return Scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}
