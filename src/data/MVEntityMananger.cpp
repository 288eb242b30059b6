/*
 * Turns model objects into SQL statements and result rows back into models. Each operation takes
 * the class's description, builds the text from its table and column names, and lets a
 * TStatementRun resolve the connection, prepare, bind and execute, in that order; reads then take
 * their result from Query() while the run still exists. Values pass through ToDatabase before they
 * are bound. No transaction is opened here, so the two statements of InsertOrUpdate belong
 * together only if the caller has opened one. GetEntityProperties runs no SQL.
 */
#include "MVEntityMananger.h"

#include "EMVException.h"
#include "MVData.h"
#include "TMVEntityDescription.h"
#include "TMVFWDBConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
using TColumn = TMVEntityDescription::TColumn;

QString Placeholder(const QString &column)
{
    return QStringLiteral(":p") + column;
}

// One run of a built statement. Writing statements (INSERT, UPDATE, DELETE)
// reuse the connection's prepared statement when the connection belongs to
// the registry. Reading statements are prepared per run: the Qt Firebird
// driver keeps a SELECT's automatic transaction (and with it the snapshot it
// reads) until the statement is dropped, so a reused SELECT would not see
// later commits. A reused statement that fails (its transaction handle may
// belong to an explicit transaction that has ended) is prepared afresh and
// run once more before the failure is reported.
class TStatementRun
{
public:
    enum class TKind { Read, Write };

    // Fail throws, so a constructed object has a prepared query in FQuery, taken from the cache or
    // owned. FSQL is set first because Fail quotes it.
    TStatementRun(const QSqlDatabase &connection, TKind kind, const QString &sql) : FSQL(sql)
    {
        FDb = MVData::Resolve(connection);
        // Checked before any prepare, so a closed database is reported in these words and not in
        // the driver's.
        if (!FDb.isOpen())
            Fail(QStringLiteral("O banco de dados não está aberto."));
        // A connection without a cache leaves FCache null, and the write is then prepared for this
        // run alone, like a read.
        if (kind == TKind::Write)
            FCache = TMVFWDBConnection::GetInstance().StatementCacheOf(FDb);
        if (FCache) {
            try {
                FQuery = &FCache->Get(FDb, sql);
            } catch (const EMVDatabaseError &e) {
                // Only the text before the first line break is kept, because Fail adds its own
                // heading and the statement around it.
                Fail(e.message().section(QStringLiteral("\r\n"), 0, 0));
            }
        } else {
            PrepareOwn();
        }
    }
    // A cached query outlives this object. Finishing it gives up its result but keeps it prepared
    // for the next run of the same text.
    ~TStatementRun()
    {
        if (FQuery && FQuery->isActive())
            FQuery->finish();
    }

    void Bind(const QString &column, const QVariant &value) { BindAs(Placeholder(column), value); }
    void BindAs(const QString &placeholder, const QVariant &value)
    {
        // Kept so that Exec can bind the same values again on a newly prepared query.
        FBound.append({placeholder, value});
        FQuery->bindValue(placeholder, value);
    }
    void Exec()
    {
        if (FQuery->exec())
            return;
        // Only a statement from the cache gets a second attempt; one prepared for this run has
        // nothing stale about it, and its failure is reported at once.
        if (FCache) {
            FCache->Remove(FSQL);
            FCache = nullptr;
            PrepareOwn();
            // The new query knows nothing of the values bound to the old one.
            for (const auto &[placeholder, value] : FBound)
                FQuery->bindValue(placeholder, value);
            if (FQuery->exec())
                return;
        }
        // After a second attempt this is the error of that attempt, not of the first.
        Fail(FQuery->lastError().text());
    }
    QSqlQuery &Query() { return *FQuery; }

    [[noreturn]] void Fail(const QString &message) const
    {
        throw EMVDatabaseError(QStringLiteral("Falha ao executar método.\r\n") + message + QStringLiteral("\r\n") + FSQL);
    }

private:
    void PrepareOwn()
    {
        FOwn = std::make_unique<QSqlQuery>(FDb);
        // Has to be set before the query is executed. It spares buffering the rows, and the reads
        // here only move forward with next().
        FOwn->setForwardOnly(true);
        if (!FOwn->prepare(FSQL))
            Fail(FOwn->lastError().text());
        FQuery = FOwn.get();
    }

    QString FSQL;
    QSqlDatabase FDb;
    // Null for reads, for connections without a cache, and once a cached statement has failed.
    TMVStatementCache *FCache = nullptr;
    // Not owned: points into the cache or at FOwn.
    QSqlQuery *FQuery = nullptr;
    std::unique_ptr<QSqlQuery> FOwn;
    QList<QPair<QString, QVariant>> FBound;
};

const TMVEntityDescription &Describe(const QMetaObject &meta)
{
    return TMVEntityDescription::Of(meta);
}

// Has to run before entity.Key() is dereferenced, as KeyValue does without a test. The method name
// only goes into the message.
void RequireKey(const TMVEntityDescription &entity, const char *method)
{
    if (entity.KeyColumn.isEmpty())
        throw EMVDatabaseError(QStringLiteral("Erro no método %1. Não foi definido o nome do campo de Chave Primária.")
                                   .arg(QLatin1String(method)));
}

QVariant ReadColumn(const TMVEntityModel &model, const TColumn &column)
{
    return column.Property.readOnGadget(model.Gadget());
}

// Converts the key by the same rules as a stored value, so that the comparison in the WHERE clause
// sees the form the column holds.
QVariant KeyValue(const TMVEntityDescription &entity, const QVariant &key)
{
    return TMVEntityDescription::ToDatabase(*entity.Key(), key);
}
} // namespace

TEntityProperties MVEntityMananger::GetEntityProperties(const TMVEntityModel &model)
{
    TEntityProperties properties;
    for (const TColumn &column : Describe(model.EntityMetaObject()).Columns) {
        // Each property is kept twice, as the raw value and as SQL literal text. A kind that
        // VariantToString does not know raises EMVException and ends the whole call.
        const QVariant value = ReadColumn(model, column);
        properties.Add(TEntityProperty{column.Name, column.Kind, value,
                                       TEntityProperties::VariantToString(column.Kind, value)});
    }
    return properties;
}

bool MVEntityMananger::Insert(const TMVEntityModel &model, const QSqlDatabase &db)
{
    const TMVEntityDescription &entity = Describe(model.EntityMetaObject());
    QStringList columns;
    QList<QVariant> values;
    for (int i = 0; i < entity.Columns.size(); ++i) {
        const TColumn &column = entity.Columns.at(i);
        // A generated key is left to the database. The model is const, so the number assigned is
        // not written back into it.
        if (i == entity.KeyIndex && entity.KeyGenerated)
            continue;
        const QVariant value = ReadColumn(model, column);
        // Because the column is dropped from the text, each combination of empty dates gives an
        // INSERT text of its own, and with it a separate cached statement.
        if (column.Kind == QLatin1String("tdate") && TMVEntityDescription::IsEmptyDate(value.toDate()))
            continue;
        columns << column.Name;
        values << TMVEntityDescription::ToDatabase(column, value);
    }
    // For columns A and B of table T the text becomes INSERT INTO T(A, B) VALUES(:pA, :pB), with a
    // line break before VALUES.
    QStringList placeholders;
    for (const QString &column : columns)
        placeholders << Placeholder(column);
    TStatementRun run(db, TStatementRun::TKind::Write, QStringLiteral("INSERT INTO %1(%2)\nVALUES(%3)")
                              .arg(entity.TableName, columns.join(QStringLiteral(", ")),
                                   placeholders.join(QStringLiteral(", "))));
    // columns and values were filled side by side, so the same index joins a name to its value
    // even where columns were left out.
    for (int i = 0; i < columns.size(); ++i)
        run.Bind(columns.at(i), values.at(i));
    run.Exec();
    return true;
}

// Writes every column of the description except a generated key, changed or not, so the model
// should hold the full row before the call.
bool MVEntityMananger::Update(const TMVEntityModel &model, const QSqlDatabase &db)
{
    const TMVEntityDescription &entity = Describe(model.EntityMetaObject());
    if (entity.KeyColumn.isEmpty())
        throw EMVDatabaseError(
            QStringLiteral("Erro no método Update. Não foi definido o nome do campo de Chave Primária."));
    QStringList assignments;
    QList<const TColumn *> bound;
    for (int i = 0; i < entity.Columns.size(); ++i) {
        if (i == entity.KeyIndex && entity.KeyGenerated)
            continue;
        const TColumn &column = entity.Columns.at(i);
        assignments << column.Name + QLatin1Char('=') + Placeholder(column.Name);
        bound << &column;
    }
    TStatementRun run(db, TStatementRun::TKind::Write, QStringLiteral("UPDATE %1 SET %2\nWHERE %3 = :pWhereKey")
                              .arg(entity.TableName, assignments.join(QStringLiteral(", ")), entity.KeyColumn));
    for (const TColumn *column : bound)
        run.Bind(column->Name, TMVEntityDescription::ToDatabase(*column, ReadColumn(model, *column)));
    // A key that is not generated also stands in the SET list, as in SET ID=:pID, so the WHERE
    // clause needs a placeholder of its own. Both values come from the model, which means a key
    // cannot be renamed this way.
    run.BindAs(QStringLiteral(":pWhereKey"), KeyValue(entity, ReadColumn(model, *entity.Key())));
    // Failures arrive as exceptions. A key that matches no row is not one, and the result is still
    // true.
    run.Exec();
    return true;
}

bool MVEntityMananger::InsertOrUpdate(const TMVEntityModel &model, const QSqlDatabase &db)
{
    const TMVEntityDescription &entity = Describe(model.EntityMetaObject());
    RequireKey(entity, "Exists()");
    // The model's own key decides: a row that has it is updated, otherwise one is inserted.
    if (Exists(model.EntityMetaObject(), ReadColumn(model, *entity.Key()), db))
        return Update(model, db);
    return Insert(model, db);
}

bool MVEntityMananger::Delete(const QMetaObject &meta, const QVariant &key, const QSqlDatabase &db)
{
    const TMVEntityDescription &entity = Describe(meta);
    RequireKey(entity, "Delete");
    TStatementRun run(db, TStatementRun::TKind::Write, QStringLiteral("DELETE FROM %1 where %2 = :pWhereKey").arg(entity.TableName, entity.KeyColumn));
    run.BindAs(QStringLiteral(":pWhereKey"), KeyValue(entity, key));
    // As in Update, a key that matches no row still gives true.
    run.Exec();
    return true;
}

// Needs no key column, since the statement has no WHERE clause.
bool MVEntityMananger::DeleteAll(const QMetaObject &meta, const QSqlDatabase &db)
{
    TStatementRun run(db, TStatementRun::TKind::Write, QStringLiteral("DELETE FROM %1").arg(Describe(meta).TableName));
    run.Exec();
    return true;
}

int MVEntityMananger::RecordCount(const QMetaObject &meta, const QSqlDatabase &db)
{
    const TMVEntityDescription &entity = Describe(meta);
    // Count over a column skips NULLs, so it equals the number of rows as long as the key column
    // holds none.
    const QString counted = entity.KeyColumn.isEmpty() ? QStringLiteral("*") : entity.KeyColumn;
    TStatementRun run(db, TStatementRun::TKind::Read, QStringLiteral("SELECT Count(%1) as QtdRegistros from %2").arg(counted, entity.TableName));
    run.Exec();
    return run.Query().next() ? run.Query().value(0).toInt() : 0;
}

bool MVEntityMananger::IsEmpty(const QMetaObject &meta, const QSqlDatabase &db)
{
    return RecordCount(meta, db) <= 0;
}

bool MVEntityMananger::Exists(const QMetaObject &meta, const QVariant &key, const QSqlDatabase &db)
{
    const TMVEntityDescription &entity = Describe(meta);
    RequireKey(entity, "Exists()");
    // %1 stands twice in the text; arg fills both places with the key column.
    TStatementRun run(db, TStatementRun::TKind::Read, QStringLiteral("SELECT COUNT(%1) AS QtdRegistros FROM %2 WHERE %1 = :pWhereKey")
                              .arg(entity.KeyColumn, entity.TableName));
    run.BindAs(QStringLiteral(":pWhereKey"), KeyValue(entity, key));
    run.Exec();
    return run.Query().next() && run.Query().value(0).toInt() > 0;
}

void MVEntityMananger::Find(TMVEntityModel &model, const QSqlDatabase &db)
{
    // The null key selects the model's own. The result is dropped, so a caller that must know
    // whether a row was found needs the other overload.
    Find(model, QVariant(), db);
}

bool MVEntityMananger::Find(TMVEntityModel &model, const QVariant &key, const QSqlDatabase &db)
{
    const TMVEntityDescription &entity = Describe(model.EntityMetaObject());
    RequireKey(entity, "Find()");
    const QVariant wanted = key.isNull() ? ReadColumn(model, *entity.Key()) : key;
    const QVariant bound = KeyValue(entity, wanted);
    // Tested after conversion and before any SQL, so an empty text key costs no query.
    if (entity.Key()->Kind == QLatin1String("string") && bound.toString().isEmpty())
        return false;
    TStatementRun run(db, TStatementRun::TKind::Read, QStringLiteral("SELECT * FROM %1 WHERE %2 = :pWhereKey").arg(entity.TableName, entity.KeyColumn));
    run.BindAs(QStringLiteral(":pWhereKey"), bound);
    run.Exec();
    if (!run.Query().next())
        return false;
    // The record must be read while run exists, because its destructor finishes the query. Only
    // the first row is used.
    model.GetValuesFromDataset(run.Query().record());
    return true;
}
