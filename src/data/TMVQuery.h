#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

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

    // Closes the query and prepares the new text.
    void SetSQL(const QString &sql);
    const QString &SQL() const { return FSQL; }

    // "pNome" or ":pNome". An invalid QDate or a null QVariant is SQL NULL.
    void ParamByName(const QString &name, const QVariant &value);

    void Open();    // runs a SELECT and stands on the first row (if any)
    void Execute(); // runs any other statement
    bool Active() const { return FQuery.isActive(); }
    bool Eof() const { return FEof; }
    void Next();
    bool IsEmpty() const { return !FQuery.isActive() || (FEof && !FHadRow); }

    bool HasField(const QString &name) const;
    // Letter case of the name is ignored. Raises when there is no such field.
    QVariant FieldByName(const QString &name) const;
    QString AsString(const QString &name) const { return FieldByName(name).toString(); }
    int AsInteger(const QString &name) const { return FieldByName(name).toInt(); }
    QSqlRecord Record() const { return FQuery.record(); }
    int RowsAffected() const { return FQuery.numRowsAffected(); }

    void Close();
    QSqlQuery &Query() { return FQuery; }
    QSqlDatabase Connection() const { return FDb; }

private:
    [[noreturn]] void RaiseError() const;
    int FieldIndex(const QString &name) const;

    QSqlDatabase FDb;
    QSqlQuery FQuery;
    QString FSQL;
    bool FEof = true;
    bool FHadRow = false;
};
