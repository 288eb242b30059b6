#pragma once

#include <QSqlDatabase>
#include <QString>

class TMVSecretStore;

// A password column: its size as the open database declares it, and the
// form a clear value takes in it.
class TMVSecretColumn
{
public:
    TMVSecretColumn(const QString &table, const QString &column)
        : FTable(table)
        , FColumn(column)
    {
    }

    // Declared size in characters, read from the database catalogue, so that
    // a widened column is used at once; 0 when the column is not found.
    int Length(const QSqlDatabase &db) const;

    // Largest clear password (UTF-8 bytes) whose protected form fits.
    int MaxPlainLength(const QSqlDatabase &db) const;

    // What to write in the column for a clear value read back by Unprotect:
    // the protected form. A stored value that did not decrypt with this
    // installation's key (the key file was lost or replaced) comes back as it
    // was stored; if protecting it again would no longer fit the column it is
    // written back unchanged, so that an unrelated save of the row does not
    // fail on it. Raises EMVException (without the value) when a password
    // typed by the user is too long for the column.
    QString StoredForm(
        const TMVSecretStore &store, const QString &plain, const QSqlDatabase &db) const;

    // "A senha ... deve conter no máximo N caracteres." for the user.
    QString TooLongMessage(const QString &description, const QSqlDatabase &db) const;

private:
    QString FTable;
    QString FColumn;
};
