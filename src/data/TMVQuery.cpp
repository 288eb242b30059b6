/*
 * Keeps the statement text and its parameters apart from the running query, so the same text can
 * be run again with new values. Open and Execute both go through Run, which drops the previous
 * query, prepares a new one and binds the parameters. Open then fetches the first row at once, and
 * Next moves on until FEof is set. Close forgets the query and the column names but leaves text
 * and parameters in place.
 */
#include "TMVQuery.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"

#include <QDate>
#include <QSqlError>
#include <QSqlField>

TMVQuery::TMVQuery() : TMVQuery(TMVFWDBConnection::GetInstance().GetConnection())
{
}

TMVQuery::TMVQuery(const QSqlDatabase &db) : FDb(db)
{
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
    // The engine's text belongs to the query, so it is read before anything drops FQuery.
    const QString message = FQuery ? FQuery->lastError().text() : QString();
    throw EMVDatabaseError(message + QStringLiteral("\r\n") + FSQL);
}

void TMVQuery::SetSQL(const QString &sql)
{
    Close();
    FSQL = sql;
    FParams.clear();
}

void TMVQuery::ParamByName(const QString &name, const QVariant &value)
{
    const QString placeholder = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    QVariant bound = value;
    // An invalid date is replaced by a null that still has the date type.
    if (value.metaType().id() == QMetaType::QDate && !value.toDate().isValid())
        bound = QVariant(QMetaType::fromType<QDate>());
    // Binding a name again replaces its value, with letter case ignored, so the list holds each
    // name once.
    for (auto &param : FParams) {
        if (param.first.compare(placeholder, Qt::CaseInsensitive) == 0) {
            param.second = bound;
            return;
        }
    }
    FParams.append({placeholder, bound});
}

void TMVQuery::Run()
{
    Close();
    if (!FDb.isOpen())
        throw EMVDatabaseError(QStringLiteral("O banco de dados não está aberto.\r\n") + FSQL);
    FQuery = std::make_unique<QSqlQuery>(FDb);
    // Rows can only be walked forward, so they need not be kept for going back.
    FQuery->setForwardOnly(true);
    if (!FQuery->prepare(FSQL))
        RaiseError();
    for (const auto &[placeholder, value] : FParams)
        FQuery->bindValue(placeholder, value);
    if (!FQuery->exec())
        RaiseError();
}

void TMVQuery::Open()
{
    Run();
    // FHadRow tells a result with no rows from one read to its end; FEof is true in both cases.
    FHadRow = Fetch();
    FEof = !FHadRow;
}

bool TMVQuery::Fetch()
{
    if (FQuery->next())
        return true;
    // A fetch that fails (a statement cancelled, a conversion error) must
    // not pass for the end of the rows.
    if (FQuery->lastError().isValid())
        RaiseError();
    return false;
}

void TMVQuery::Execute()
{
    Run();
    FEof = true;
    FHadRow = false;
}

void TMVQuery::Next()
{
    // Past the end this does nothing, so a further call cannot fetch again.
    if (!FEof)
        FEof = !Fetch();
}

QSqlQuery &TMVQuery::Query()
{
    if (!FQuery)
        FQuery = std::make_unique<QSqlQuery>(FDb);
    return *FQuery;
}

int TMVQuery::ColumnIndex(const QString &name) const
{
    if (!FColumnsRead) {
        FColumns.clear();
        const QSqlRecord record = Record();
        for (int i = 0; i < record.count(); ++i)
            FColumns.append(record.fieldName(i).trimmed());
        // The list counts as read only for an active statement. Otherwise a lookup before Open
        // would fix an empty list.
        FColumnsRead = FQuery && FQuery->isActive();
    }
    const QString wanted = name.trimmed();
    // When two columns share a name the first one is returned.
    for (qsizetype i = 0; i < FColumns.size(); ++i)
        if (FColumns.at(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool TMVQuery::HasField(const QString &name) const
{
    return ColumnIndex(name) >= 0;
}

QVariant TMVQuery::FieldByName(const QString &name) const
{
    const int index = ColumnIndex(name);
    if (index < 0)
        throw EMVDatabaseError(QStringLiteral("Campo não encontrado: ") + name);
    return Value(index);
}

QVariant TMVQuery::Value(int column) const
{
    // After the last row, and after Execute, there is no current row to read.
    if (FEof || !FQuery)
        return QVariant();
    return FQuery->value(column);
}

void TMVQuery::Close()
{
    FQuery.reset();
    FEof = true;
    FHadRow = false;
    FColumns.clear();
    FColumnsRead = false;
}
