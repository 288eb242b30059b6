#pragma once

#include "TTestPrinters.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Short-hand for tests that set up rows or read results with plain SQL on a
// connection (typically TTestDatabase::Database()). Values travel as bound
// parameters ("?" placeholders, in order).
//
// Exec and the readers throw std::runtime_error with the engine's message
// when a statement fails, so a broken set-up fails the test at once;
// TryExec is for statements a test expects the engine to refuse.
class TTestSql
{
public:
    explicit TTestSql(const QSqlDatabase &database) : FDatabase(database) {}

    void Exec(const QString &sql, const QVariantList &values = {}) const;
    // False, with the engine's message in LastError(), when the statement fails.
    bool TryExec(const QString &sql, const QVariantList &values = {});
    QString LastError() const { return FLastError; }

    // First column of the first row; an invalid QVariant when there is no row.
    QVariant Scalar(const QString &sql, const QVariantList &values = {}) const;
    // Every row, each as the list of its columns.
    QList<QVariantList> Rows(const QString &sql, const QVariantList &values = {}) const;
    // Number of rows of a table named by the test itself (never outside input).
    int Count(const QString &table) const;

private:
    QSqlDatabase FDatabase;
    QString FLastError;
};
