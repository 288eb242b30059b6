#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// One SQL statement on one connection, in the calling pattern of the whole
// program: set the text, bind the named parameters (":pName"), then Open and
// read fields by name, or Execute; closing happens in the destructor (or
// Close). Failures raise EMVDatabaseError with the engine's message and the
// statement text. Values always travel as bound parameters, never as text.
class TMVQuery
{
public:
    // On the registry's default connection.
    TMVQuery();
    explicit TMVQuery(const QSqlDatabase &db);
    TMVQuery(const QString &sql, const QSqlDatabase &db);
    TMVQuery(const TMVQuery &) = delete;
    TMVQuery &operator=(const TMVQuery &) = delete;
    ~TMVQuery();

    // Closes the query and takes the new text (and forgets the parameters).
    void SetSQL(const QString &sql);
    const QString &SQL() const { return FSQL; }

    // "pNome" or ":pNome". An invalid QDate or a null QVariant is SQL NULL.
    void ParamByName(const QString &name, const QVariant &value);

    void Open();    // runs a SELECT and stands on the first row (if any)
    void Execute(); // runs any other statement
    bool Active() const { return FQuery && FQuery->isActive(); }
    bool Eof() const { return FEof; }
    void Next();
    bool IsEmpty() const { return !Active() || (FEof && !FHadRow); }

    bool HasField(const QString &name) const;
    // Letter case of the name is ignored. Raises when there is no such field.
    // The statement's column names are read once per Open, so reading by
    // name costs a short scan of names, not a copy of the row.
    QVariant FieldByName(const QString &name) const;
    // Position of a column (letter case ignored), -1 when absent; bulk
    // readers resolve their columns once and then read by position.
    int ColumnIndex(const QString &name) const;
    // The current row's value at a position (invalid past the last row).
    QVariant Value(int column) const;
    QString AsString(const QString &name) const { return FieldByName(name).toString(); }
    int AsInteger(const QString &name) const { return FieldByName(name).toInt(); }
    QSqlRecord Record() const { return FQuery ? FQuery->record() : QSqlRecord(); }
    int RowsAffected() const { return FQuery ? FQuery->numRowsAffected() : -1; }

    // Ends the statement and with it its automatic transaction (the Qt
    // Firebird driver keeps a reader's snapshot until the statement is
    // dropped, so every Open/Execute prepares afresh and Close drops it).
    void Close();
    // The statement of the last Open/Execute (an idle one before that).
    QSqlQuery &Query();
    QSqlDatabase Connection() const { return FDb; }

private:
    [[noreturn]] void RaiseError() const;
    void Run();
    bool Fetch();

    QSqlDatabase FDb;
    std::unique_ptr<QSqlQuery> FQuery;
    QString FSQL;
    QList<QPair<QString, QVariant>> FParams;
    bool FEof = true;
    bool FHadRow = false;
    // Column names of the open statement, trimmed; filled on first use.
    mutable QStringList FColumns;
    mutable bool FColumnsRead = false;
};
