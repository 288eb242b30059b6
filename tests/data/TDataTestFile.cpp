/*
 * Makes Firebird files in a temporary folder and opens them for tests. CreateDatabase turns a name
 * into a path, builds one script and hands it to RunIsql, which feeds it to isql-fb and waits for
 * the process to end. OpenDefault must come after that: it registers the path first and then
 * connects.
 */
#include "TDataTestFile.h"

#include "TMVFWDBConnection.h"
#include "TMVFWFBEngine.h"
#include "TQBFWAppDBConnector.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

TDataTestFile::TDataTestFile()
{
    EXPECT_TRUE(FDir.isValid());
}

QString TDataTestFile::Path(const QString &name) const
{
    return QDir(FDir.path()).filePath(name);
}

QString TDataTestFile::RunIsql(const QString &databasePath, const QString &input, int *exitCode)
{
    QProcess isql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), TMVFWFBEngine::Folder());
    isql.setProcessEnvironment(environment);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")};
    if (!databasePath.isEmpty())
        arguments << databasePath;
    isql.start(QStringLiteral("isql-fb"), arguments);
    EXPECT_TRUE(isql.waitForStarted()) << "isql-fb did not start";
    isql.write(input.toUtf8());
    // End of input is what makes isql-fb finish; with the channel left open it would wait for more
    // and the two-minute wait would run out.
    isql.closeWriteChannel();
    EXPECT_TRUE(isql.waitForFinished(120000));
    if (exitCode)
        *exitCode = isql.exitCode();
    return QString::fromUtf8(isql.readAll());
}

QString TDataTestFile::CreateDatabase(const QString &name, const QString &statements)
{
    const QString path = Path(name);
    // "create database" fails on an existing file, so a second call with the same name replaces
    // the first database.
    QFile::remove(path);
    const QString script = QStringLiteral("create database '%1' user 'SYSDBA' password 'x' "
                                          "page_size 4096 default character set UTF8;\n%2\ncommit;\n")
                               .arg(path, statements);
    int exitCode = -1;
    const QString output = RunIsql(QString(), script, &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(QFile::exists(path)) << output.toStdString();
    return path;
}

void TDataTestFile::OpenDefault(const QString &databasePath)
{
    TQBFWAppDBConnector::AddConnection(databasePath);
    TMVFWDBConnection::GetInstance().Connect();
}
