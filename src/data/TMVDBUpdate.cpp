/*
 * Executes schema scripts and keeps the version and application key in the DBINFO table, all on a
 * private clone of a connection. The clone lives in Qt's connection registry under a generated
 * name, and each method fetches it from there by that name. Version and key writes go through
 * ExecuteScript, which runs a script as one transaction, while ExecuteCommand runs a single
 * statement outside that handling. FErrorIgnore is shared by both and decides whether a failure is
 * raised.
 */
#include "TMVDBUpdate.h"

#include "EMVException.h"
#include "TMVExplicacaoFalha.h"
#include "TMVFWDBConnection.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Gives every executor its own connection name; adding a clone under a name already in use would
// replace the connection registered there.
QAtomicInt GCounter;

const char *ScriptError = "Erro ao tentar executar o script.";

// What went wrong, in Portuguese, where the error's kind is written.
QString KindOf(const QSqlError &error)
{
    const QString causa = TMVExplicacaoFalha::CausaConhecida(error.text());
    return causa.isEmpty() ? TMVExplicacaoFalha::CausaGenerica() : causa;
}
} // namespace

TMVDBUpdate::TMVDBUpdate() : TMVDBUpdate(TMVFWDBConnection::GetInstance().GetConnection(), false)
{
}

TMVDBUpdate::TMVDBUpdate(const QSqlDatabase &connection, bool errorIgnore) : FErrorIgnore(errorIgnore)
{
    FConnectionName = QStringLiteral("lumo-update-%1").arg(GCounter.fetchAndAddRelaxed(1));
    QSqlDatabase copy = QSqlDatabase::cloneDatabase(connection, FConnectionName);
    if (!copy.open()) {
        const QString message = copy.lastError().text();
        // The local handle has to be released before removeDatabase, otherwise Qt still counts the
        // connection as in use. The message was copied first because it comes from that handle.
        copy = QSqlDatabase();
        QSqlDatabase::removeDatabase(FConnectionName);
        throw EMVDatabaseError(message);
    }
}

TMVDBUpdate::~TMVDBUpdate()
{
    {
        // The inner block destroys this handle before the name is removed below. The false
        // argument keeps the lookup from reopening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(FConnectionName);
}

QSqlDatabase TMVDBUpdate::Connection() const
{
    return QSqlDatabase::database(FConnectionName, false);
}

// Walks the script character by character; quoted says whether the position is inside a text. A
// doubled quote flips it twice, so 'a'';b' stays one text and its semicolon does not split. The
// last statement needs no closing semicolon.
QStringList TMVDBUpdate::SplitScript(const QString &script)
{
    // Comments are left out, so that a quote or a semicolon in one neither
    // opens a text nor ends a statement.
    QStringList statements;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (!quoted && script.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? script.size() : end + 1;
            continue;
        }
        if (!quoted && script.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            // Steps back by one so that the line break itself is still copied and keeps separating
            // the words on either side of the comment.
            i = end < 0 ? script.size() : end - 1;
            continue;
        }
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

// Probes by selecting from the table, so any error in that select counts as a missing table. The
// statement is finished at once so that it does not stay open while later scripts run.
bool TMVDBUpdate::ExistTableDBInfo()
{
    QSqlQuery query(Connection());
    const bool exists = query.exec(QStringLiteral("SELECT DBInfoID FROM DBInfo"));
    query.finish();
    return exists;
}

// Two calls mean two transactions: the table is committed before the constraint is added to it.
void TMVDBUpdate::CreateTableDBInfo()
{
    ExecuteScript(QStringLiteral("CREATE TABLE DBINFO ( DBINFOID INTEGER NOT NULL, APPKEY VARCHAR(10),VERSION "
                                 "VARCHAR(10), DTLASTBACKUP DATE)"));
    ExecuteScript(QStringLiteral("ALTER TABLE DBINFO ADD CONSTRAINT PK_DBINFO PRIMARY KEY (DBINFOID)"));
}

// An empty result may mean no row, an empty version or a failed read or creation; callers cannot
// tell these apart.
QString TMVDBUpdate::GetDBVersion()
{
    try {
        if (!ExistTableDBInfo())
            CreateTableDBInfo();
        QSqlQuery query(Connection());
        if (!query.exec(QStringLiteral("SELECT VERSION FROM DBINFO")) || !query.next())
            return QString();
        return query.value(0).toString().trimmed();
    } catch (const EMVException &) {
        return QString();
    }
}

QString TMVDBUpdate::GetAppKey()
{
    try {
        if (!ExistTableDBInfo())
            CreateTableDBInfo();
        QSqlQuery query(Connection());
        if (!query.exec(QStringLiteral("SELECT APPKEY FROM DBINFO")) || !query.next())
            return QString();
        return query.value(0).toString();
    } catch (const EMVException &) {
        return QString();
    }
}

// DBINFO is treated as a single-row table: the first call inserts row 1 and later calls update it.
// A failed creation is not raised here, because the second existence check reports it as a warning
// and returns false.
bool TMVDBUpdate::UpdateDBVersion(const QString &version)
{
    try {
        if (!ExistTableDBInfo())
            CreateTableDBInfo();
    } catch (const EMVException &) {
    }
    if (!ExistTableDBInfo()) {
        FAlertList.AddWarning(QStringLiteral("Erro ao tentar criar a tabela DBInfo"));
        return false;
    }
    bool hasRow = false;
    {
        // The block ends this query before ExecuteScript rolls back and opens its own transaction
        // on the same connection.
        QSqlQuery query(Connection());
        hasRow = query.exec(QStringLiteral("SELECT DBInfoID FROM DBInfo")) && query.next();
    }
    const QList<QPair<QString, QVariant>> values{{QStringLiteral(":pVersion"), version}};
    if (!hasRow)
        return ExecuteScript(QStringLiteral("INSERT INTO DBINFO(DBInfoId, Version) VALUES(1, :pVersion)"), values);
    return ExecuteScript(QStringLiteral("UPDATE DBInfo SET Version = :pVersion"), values);
}

// Only updates, so it relies on the table and on the row that UpdateDBVersion inserts.
bool TMVDBUpdate::UpdateAPPKey(const QString &key)
{
    return ExecuteScript(QStringLiteral("UPDATE DBInfo SET APPKEY = :pAppKey"), {{QStringLiteral(":pAppKey"), key}});
}

bool TMVDBUpdate::ExecuteCommand(const QString &command, bool errorIgnore)
{
    // The argument replaces the stored flag on every call, so it also governs the ExecuteScript
    // calls that follow, and passing false turns raising back on.
    FErrorIgnore = errorIgnore;
    QSqlQuery query(Connection());
    if (!query.exec(command) && !FErrorIgnore)
        throw EMVDatabaseError(QStringLiteral("Erro ao tentar executar o Comando SQL \r\n\r\n") + KindOf(query.lastError())
                               + QStringLiteral("\r\n") + query.lastError().text());
    return true;
}

bool TMVDBUpdate::ExecuteScript(const QString &script)
{
    return ExecuteScript(script, {});
}

bool TMVDBUpdate::ExecuteScript(const QString &script, const QList<QPair<QString, QVariant>> &values)
{
    QSqlDatabase db = Connection();
    db.rollback(); // a transaction left active is abandoned
    if (!db.transaction())
        throw EMVDatabaseError(QString::fromUtf8(ScriptError) + QStringLiteral("\r\n\r\n") + KindOf(db.lastError())
                               + QStringLiteral("\r\n") + db.lastError().text() + QStringLiteral("\r\n") + script);
    QString failure;
    for (const QString &statement : SplitScript(script)) {
        QSqlQuery query(db);
        bool ok = query.prepare(statement);
        // A value is bound only where the statement mentions its name, so one list can serve a
        // script whose statements use different parameters.
        for (const auto &[name, value] : values)
            if (ok && statement.contains(name, Qt::CaseInsensitive))
                query.bindValue(name, value);
        ok = ok && query.exec();
        if (!ok) {
            const QSqlError error = query.lastError();
            failure = KindOf(error) + QStringLiteral("\r\n") + error.text();
            const QString windowText = QString::fromUtf8(ScriptError) + QStringLiteral("\r\n\r\n") + failure
                                       + QStringLiteral("\r\n\r\n") + statement;
            if (OnScriptError)
                OnScriptError(windowText);
            else
                FAlertList.AddError(windowText);
            break;
        }
    }
    // A non-empty failure text is the error flag; it always holds at least a line break once a
    // statement has failed. With errors ignored the caller still gets true, and the failure shows
    // only through OnScriptError or the alert list.
    if (!failure.isEmpty()) {
        db.rollback();
        if (!FErrorIgnore)
            throw EMVDatabaseError(QString::fromUtf8(ScriptError) + QStringLiteral("\r\n\r\n") + failure
                                   + QStringLiteral("\r\n") + script);
        return true;
    }
    db.commit();
    return true;
}
