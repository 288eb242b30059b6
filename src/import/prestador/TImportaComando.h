#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// A writing statement of an import, prepared once on the import's connection
// and run once per row with new values bound by position ("?" in the text).
// Preparing per row would cost the engine a parse and a plan each time.
// Failures raise EMVDatabaseError with the engine's message.
class TImportaComando
{
public:
    TImportaComando(const QSqlDatabase &db, const QString &sql);

    void Bind(int position, const QVariant &value) { FQuery.bindValue(position, value); }
    void Executar();
    int LinhasAfetadas() const { return FQuery.numRowsAffected(); }

    // A text left blank as SQL NULL (the code tables' foreign keys take NULL
    // for "not informed", never an empty text).
    static QVariant TextoOuNulo(const QString &value);
    // The empty date (invalid, or day zero) as SQL NULL.
    static QVariant DataOuNulo(const QDate &value);

private:
    [[noreturn]] void Falhar() const;

    QSqlQuery FQuery;
    QString FSql;
};
