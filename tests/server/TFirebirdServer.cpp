/*
 * Starts and stops a Firebird server through a script and opens connections to it over TCP. The
 * constructor takes the port from the script's output and the SYSDBA password from a file in the
 * scratch folder; port 0 marks a failed start. NewDatabase puts a template copy into that folder
 * and returns the path that Connect, Execute and Value take. The last two open a connection for
 * each call and remove it again, so they share no transaction with the test's own connections.
 */
#include "TFirebirdServer.h"

#include "TTestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

namespace {
// Gives the trimmed standard output, or an empty string if the script fails or takes longer than
// two minutes; its error output then goes to error, which may be null.
QString RunScript(const QStringList &arguments, QString *error)
{
    QProcess script;
    script.start(QStringLiteral("bash"), QStringList{TFirebirdServer::ScriptPath()} + arguments);
    if (!script.waitForFinished(120000) || script.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(script.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
}

// Closes and unregisters a connection at the end of the scope, also when an exception leaves it.
// Queries must be declared after it so that they are destroyed first.
struct TScopedConnection
{
    explicit TScopedConnection(QSqlDatabase database) : Name(database.connectionName()), Database(database) {}
    ~TScopedConnection()
    {
        Database.close();
        // The member is itself a handle of the connection and has to let go before removeDatabase.
        Database = QSqlDatabase();
        QSqlDatabase::removeDatabase(Name);
    }
    QString Name;
    QSqlDatabase Database;
};
} // namespace

QString TFirebirdServer::ScriptPath()
{
    const QString source = qEnvironmentVariable("LUMO_SOURCE_DIR", QStringLiteral(LUMO_TEST_SOURCE_DIR));
    return QDir(source).filePath(QStringLiteral("scripts/fbserver"));
}

bool TFirebirdServer::Installed()
{
    return QFileInfo::exists(QStringLiteral("/usr/sbin/firebird"))
           && QFileInfo::exists(QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb"));
}

TFirebirdServer::TFirebirdServer()
{
    const QString output = RunScript({QStringLiteral("start"), FDir.path()}, &FError);
    // toInt yields 0 for the empty result of a failed start, which Started() reports as not
    // running.
    FPort = output.toInt();
    QFile password(FDir.filePath(QStringLiteral("sysdba.password")));
    // Read without trimming, so the file has to hold the password and nothing else.
    if (FPort > 0 && password.open(QIODevice::ReadOnly))
        FPassword = QString::fromUtf8(password.readAll());
    QDir(FDir.path()).mkpath(QStringLiteral("db"));
}

TFirebirdServer::~TFirebirdServer()
{
    // Runs before FDir is destroyed, so the script still finds its folder.
    RunScript({QStringLiteral("stop"), FDir.path()}, nullptr);
}

QString TFirebirdServer::Address(const QString &path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(FPort).arg(path);
}

QString TFirebirdServer::NewDatabase(const QString &name) const
{
    const QString path = QDir(FDir.path()).filePath(QStringLiteral("db/") + name);
    TTestDatabase::CopyTemplate(TTestDatabase::TTemplate::Working, path);
    // Without forced writes Firebird leaves flushing to the operating system, which is faster, and
    // test data need not survive a power cut. It is set before the path is handed out.
    TTestDatabase::SetForcedWrites(path, false);
    return path;
}

QSqlDatabase TFirebirdServer::Connect(const QString &path, const QString &connectionName, const QString &user,
                                      const QString &password) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(FPort);
    db.setDatabaseName(path);
    db.setUserName(user);
    // Only SYSDBA falls back to the stored password; another user without one logs in with an
    // empty password.
    db.setPassword(password.isEmpty() && user == QLatin1String("SYSDBA") ? FPassword : password);
    db.setConnectOptions(TTestDatabase::ConnectOptions());
    if (!db.open())
        throw std::runtime_error("conexão com o servidor: " + db.lastError().text().toStdString());
    return db;
}

void TFirebirdServer::Execute(const QString &path, const QStringList &statements) const
{
    // A fresh name for each call, because addDatabase replaces an existing connection of the same
    // name.
    TScopedConnection connection(Connect(path, QUuid::createUuid().toString()));
    connection.Database.transaction();
    for (const QString &statement : statements) {
        QSqlQuery query(connection.Database);
        if (!query.exec(statement)) {
            // The text is taken while the query still holds the error; the query is then finished
            // so that it is not open during the rollback.
            const std::string message = query.lastError().text().toStdString();
            query.finish();
            connection.Database.rollback();
            throw std::runtime_error(statement.toStdString() + ": " + message);
        }
    }
    connection.Database.commit();
}

QVariant TFirebirdServer::Value(const QString &path, const QString &text) const
{
    TScopedConnection connection(Connect(path, QUuid::createUuid().toString()));
    // Stays invalid when the query has no row, which callers see as 0 or an empty string. The
    // inner block ends the query before the commit.
    QVariant value;
    {
        QSqlQuery query(connection.Database);
        if (!query.exec(text))
            throw std::runtime_error(text.toStdString() + ": " + query.lastError().text().toStdString());
        if (query.next())
            value = query.value(0);
    }
    connection.Database.commit();
    return value;
}
