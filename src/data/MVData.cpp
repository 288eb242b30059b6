/*
 * Opens, closes and prepares queries, and uses them for small questions to the database: whether a
 * table exists, what the engine's clock shows, which id comes next. Operations that take a
 * connection pass it, directly or through another method, to Resolve, which falls back to the
 * default one. Text that goes through PrepareQuery has its double quotes rewritten; the clock and
 * id queries hand their text straight to TMVQuery.
 */
#include "MVData.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"

#include <QRegularExpression>

QSqlDatabase MVData::Resolve(const QSqlDatabase &db)
{
    return db.isValid() ? db : TMVFWDBConnection::GetInstance().GetConnection();
}

std::unique_ptr<TMVQuery> MVData::CreateQuery(const QString &sql, const QSqlDatabase &db, bool open)
{
    auto query = std::make_unique<TMVQuery>(Resolve(db));
    if (!sql.isEmpty())
        PrepareQuery(*query, sql, open);
    return query;
}

void MVData::PrepareQuery(TMVQuery &query, const QString &sql, bool open)
{
    query.SetSQL(ReplaceDoubleQuotes(sql));
    if (open)
        query.Open();
}

void MVData::CloseAndFree(std::unique_ptr<TMVQuery> &query)
{
    if (query)
        query->Close();
    // Leaves the caller's pointer null, so a second call does nothing.
    query.reset();
}

QString MVData::ReplaceDoubleQuotes(const QString &sql)
{
    QString result = sql;
    bool insideLiteral = false;
    // A doubled quote inside a literal flips the flag twice, so 'it''s "x"' keeps its double
    // quotes, while a = "S" becomes a = 'S'.
    for (QChar &c : result) {
        if (c == QLatin1Char('\''))
            insideLiteral = !insideLiteral;
        else if (c == QLatin1Char('"') && !insideLiteral)
            c = QLatin1Char('\'');
    }
    return result;
}

bool MVData::ExistTable(const QSqlDatabase &db, const QString &tableName)
{
    const QString wanted = tableName.trimmed();
    const QStringList tables = Resolve(db).tables(QSql::Tables);
    for (const QString &table : tables)
        if (table.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString MVData::GetCurrentDateTime(const QSqlDatabase &db)
{
    TMVQuery query(QStringLiteral("select current_date as data_atual, current_time as hora_atual from RDB$DATABASE"),
                   Resolve(db));
    query.Open();
    const QDate date = query.FieldByName(QStringLiteral("data_atual")).toDate();
    const QTime time = query.FieldByName(QStringLiteral("hora_atual")).toTime();
    return date.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

QDate MVData::GetCurrentDate(const QSqlDatabase &db)
{
    return QDate::fromString(GetCurrentDateTime(db).left(10), QStringLiteral("dd/MM/yyyy"));
}

QTime MVData::GetCurrentTime(const QSqlDatabase &db)
{
    // In "31/12/2024 08:05:09" the time starts at index 11, after ten date characters and the
    // blank.
    return QTime::fromString(GetCurrentDateTime(db).mid(11, 8), QStringLiteral("HH:mm:ss"));
}

bool MVData::IsIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return name.size() <= 63 && identifier.match(name).hasMatch();
}

void MVData::CheckIdentifier(const QString &name)
{
    if (!IsIdentifier(name))
        throw EMVDatabaseError(QStringLiteral("Nome de tabela ou campo inválido: ") + name);
}

int MVData::GetNextId(const QString &tableName, const QString &fieldName, const QSqlDatabase &db, bool enterprise)
{
    const QString table = tableName.trimmed();
    const QString field = fieldName.trimmed();
    // Names cannot be bound as parameters; they become part of the SQL text, so both are checked
    // before it is built.
    CheckIdentifier(table);
    CheckIdentifier(field);
    QString sql = QStringLiteral("select max(%1) as id_max from %2").arg(field, table);
    if (enterprise)
        sql += QStringLiteral(" WHERE EmpresaID = 1");
    TMVQuery query(sql, Resolve(db));
    query.Open();
    if (query.Eof())
        return 1;
    // Over no rows max() still returns one row, holding NULL, which toInt reads as 0: the first id
    // is 1. A largest value of 41 gives 42.
    return query.FieldByName(QStringLiteral("id_max")).toInt() + 1;
}
