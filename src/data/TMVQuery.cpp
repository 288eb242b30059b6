#include "TMVQuery.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"

#include <QDate>
#include <QSqlError>
#include <QSqlField>

TMVQuery::TMVQuery() : TMVQuery(TMVFWDBConnection::GetInstance().GetConnection())
{
}

TMVQuery::TMVQuery(const QSqlDatabase &db) : FDb(db), FQuery(db)
{
    FQuery.setForwardOnly(true);
}

TMVQuery::TMVQuery(const QString &sql, const QSqlDatabase &db) : TMVQuery(db)
{
    SetSQL(sql);
}

TMVQuery::~TMVQuery()
{
    Close();
}

void TMVQuery::RaiseError() const
{
    throw EMVDatabaseError(FQuery.lastError().text() + QStringLiteral("\r\n") + FSQL);
}

void TMVQuery::SetSQL(const QString &sql)
{
    Close();
    FSQL = sql;
    if (!FDb.isOpen())
        throw EMVDatabaseError(QStringLiteral("O banco de dados não está aberto.\r\n") + sql);
    if (!FQuery.prepare(sql))
        RaiseError();
}

void TMVQuery::ParamByName(const QString &name, const QVariant &value)
{
    const QString placeholder = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    QVariant bound = value;
    if (value.metaType().id() == QMetaType::QDate && !value.toDate().isValid())
        bound = QVariant(QMetaType::fromType<QDate>());
    FQuery.bindValue(placeholder, bound);
}

void TMVQuery::Open()
{
    if (!FQuery.exec())
        RaiseError();
    FHadRow = FQuery.next();
    FEof = !FHadRow;
}

void TMVQuery::Execute()
{
    if (!FQuery.exec())
        RaiseError();
    FEof = true;
    FHadRow = false;
}

void TMVQuery::Next()
{
    if (!FEof)
        FEof = !FQuery.next();
}

int TMVQuery::FieldIndex(const QString &name) const
{
    const QSqlRecord record = FQuery.record();
    const QString wanted = name.trimmed();
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TMVQuery::HasField(const QString &name) const
{
    return FieldIndex(name) >= 0;
}

QVariant TMVQuery::FieldByName(const QString &name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw EMVDatabaseError(QStringLiteral("Campo não encontrado: ") + name);
    if (FEof)
        return QVariant();
    return FQuery.value(index);
}

void TMVQuery::Close()
{
    // finish() ends the statement and its automatic transaction, so an open
    // reader never holds the file's metadata locked.
    if (FQuery.isActive())
        FQuery.finish();
    FEof = true;
    FHadRow = false;
}
