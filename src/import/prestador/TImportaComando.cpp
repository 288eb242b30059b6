/*
 * Wraps one prepared statement: the constructor prepares it, callers bind values and run Executar
 * per row, and each failure goes through Falhar.
 */
#include "TImportaComando.h"

#include "EMVException.h"
#include "MVDate.h"
#include "MVEnvironment.h"
#include "MVString.h"

#include <QDate>
#include <QSqlError>

TImportaComando::TImportaComando(const QSqlDatabase &db, const QString &sql)
    : FQuery(db)
    , FSql(sql)
{
    // Preparing here makes a faulty statement fail before the first row is bound.
    if (!FQuery.prepare(sql))
        Falhar();
}

void TImportaComando::Executar()
{
    if (!FQuery.exec())
        Falhar();
}

void TImportaComando::Falhar() const
{
    throw EMVDatabaseError(FQuery.lastError().text() + MVEnvironment::NewLine() + FSql);
}

// The null keeps its text type, so the driver still knows what kind of value is bound.
QVariant TImportaComando::TextoOuNulo(const QString &value)
{
    return MVString::Empty(value) ? QVariant(QMetaType::fromType<QString>()) : QVariant(value);
}

QVariant TImportaComando::DataOuNulo(const QDate &value)
{
    return MVDate::Empty(value) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(value);
}
