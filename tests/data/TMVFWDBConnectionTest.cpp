/*
 * Tests the engine folder, the registry of named connections and the work of two processes on one
 * file. The registry is a single object shared by the whole process, so tests that open the
 * default connection disconnect it afterwards, and counts are compared with the value at the start
 * of the test. Files come from TDataTestFile, which has isql-fb create them before the program
 * attaches.
 */
#include "EMVException.h"
#include "MVData.h"
#include "TDataTestFile.h"
#include "TMVFWDBConnection.h"
#include "TMVFWFBEngine.h"
#include "TQBFWAppDBConnector.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const char *TableScript = "create table CIDADE (CIDADE_ID integer not null primary key, NOME varchar(60));";
}

TEST(TMVFWFBEngine, EngineFolderIsCarriedNextToTheExecutableAndNamedInFirebird)
{
    TMVFWDBConnection::GetInstance();
    const QString folder = TMVFWFBEngine::Folder();
    ASSERT_TRUE(TMVFWFBEngine::FolderExists()) << folder.toStdString();
    QFile conf(QDir(folder).filePath(QStringLiteral("firebird.conf")));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    // SuperClassic lets several processes attach the same file at once, which the last test here
    // depends on; in the Super mode the engine would keep the file to itself.
    EXPECT_TRUE(conf.readAll().contains("ServerMode = SuperClassic"));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("plugins/libEngine12.so"))));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("firebird.msg"))));
    // RunIsql gives isql-fb this same folder in FIREBIRD, so the program and the tool work with
    // one configuration.
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD"), folder);
}

TEST(TMVFWFBEngine, MissingEngineFolderStopsRegistrationBeforeAnythingChanges)
{
    TDataTestFile files;
    const QString path = files.CreateDatabase(QStringLiteral("a.rpsd"), QString::fromLatin1(TableScript));
    // A working connection to a.rpsd must exist first; it is what the failed registration of
    // b.rpsd below has to leave untouched.
    TDataTestFile::OpenDefault(path);
    auto &registry = TMVFWDBConnection::GetInstance();

    const QString missing = files.Path(QStringLiteral("sem-motor"));
    // The folder was never created, so its path is valid but FolderExists has nothing to find.
    TMVFWFBEngine::SetFolder(missing);
    try {
        TQBFWAppDBConnector::AddConnection(files.Path(QStringLiteral("b.rpsd")));
        ADD_FAILURE() << "no error for a missing engine folder";
    } catch (const EMVDatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível localizar a pasta de configuração do banco de dados."
                                              "\r\n\r\nPasta: ") + missing);
    }
    // The folder is a process-wide setting, and the empty text takes back the override. Neither
    // ADD_FAILURE nor EXPECT leaves the test, so this line is reached even when one of them fails.
    TMVFWFBEngine::SetFolder(QString());
    EXPECT_TRUE(registry.IsConnected());
    // Still a.rpsd: the refused registration neither closed the default connection nor pointed it
    // to b.rpsd.
    EXPECT_EQ(registry.GetConnection().databaseName(), path);
    registry.Disconnect();
}

TEST(TMVFWDBConnection, NamesAreLookedUpInLowerCase)
{
    auto &registry = TMVFWDBConnection::GetInstance();
    EXPECT_EQ(registry.GetConnection(QStringLiteral("DEFAULT")).connectionName(),
              registry.GetConnection().connectionName());
    EXPECT_TRUE(registry.GetConnection().isValid());

    // Other tests may have registered connections already, so the checks use the difference and
    // not a fixed number.
    const int before = registry.GetConnectionCount();
    // An unknown name is no error: deleting returns false, and looking it up gives an invalid
    // connection without adding an entry.
    EXPECT_FALSE(registry.DeleteConnection(QStringLiteral("nunca-registrada")));
    EXPECT_EQ(registry.GetConnectionCount(), before);
    EXPECT_FALSE(registry.GetConnection(QStringLiteral("nunca-registrada")).isValid());

    // Names are trimmed as well as put in lower case, so "  CNES " is found as "cnes" and deleted
    // as "Cnes". Connect is not called, so the path serves just as a value to compare.
    registry.AddConnection(QStringLiteral("  CNES "), TQBFWAppDBConnector::Description(QStringLiteral("/tmp/x.fdb")));
    EXPECT_EQ(registry.GetConnectionCount(), before + 1);
    EXPECT_EQ(registry.GetConnection(QStringLiteral("cnes")).databaseName(), QStringLiteral("/tmp/x.fdb"));
    EXPECT_TRUE(registry.DeleteConnection(QStringLiteral("Cnes")));
    EXPECT_EQ(registry.GetConnectionCount(), before);
}

TEST(TMVFWDBConnection, ProductDescriptionIsEmbeddedFirebirdWithUnicodeText)
{
    const TMVDatabaseServerStruct description = TQBFWAppDBConnector::Description(QStringLiteral("/dados/lumo.rpsd"));
    EXPECT_EQ(description.DatabaseProvider, TMVFWDataDriver::ddFirebird);
    EXPECT_EQ(TMVFWDataDriverInfo::ProviderName(description.DatabaseProvider), QStringLiteral("InterBase"));
    // An empty host and port 0 mean that the file is opened in this process and not through a
    // server.
    EXPECT_TRUE(description.Host.isEmpty());
    EXPECT_EQ(description.Port, 0u);
    EXPECT_EQ(description.Username, QStringLiteral("SYSDBA"));
    EXPECT_EQ(description.Param.value(QStringLiteral("SQLDialect")), QStringLiteral("3"));
    // The whole option text is compared: the character set is in it, while the SQLDialect entry of
    // Param is not.
    EXPECT_EQ(TMVFWDBConnection::ConnectOptions(description), QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

TEST(TMVFWDBConnection, ConnectFailureCarriesTheEngineMessage)
{
    TDataTestFile files;
    QFile garbage(files.Path(QStringLiteral("lixo.rpsd")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Closed before Connect so that all 8192 bytes are on disk when the engine reads them. The
    // content is no database header, so the failure comes from the file and not from a missing
    // path.
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    TQBFWAppDBConnector::AddConnection(garbage.fileName());
    try {
        TMVFWDBConnection::GetInstance().Connect();
        ADD_FAILURE() << "a file that is not a database was opened";
    } catch (const EMVDatabaseError &e) {
        // The engine's wording is left open; the message just must not be lost on the way. After
        // the failure the registry must not count as connected.
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(TMVFWDBConnection::GetInstance().IsConnected());
}

TEST(TMVFWDBConnection, TwoProcessesWorkOnTheSameFileAtTheSameTime)
{
    TDataTestFile files;
    const QString path = files.CreateDatabase(QStringLiteral("partilhado.rpsd"), QString::fromLatin1(TableScript));
    TDataTestFile::OpenDefault(path);

    TMVQuery insert(QStringLiteral("insert into CIDADE (CIDADE_ID, NOME) values (:pId, :pNome)"),
                    TMVFWDBConnection::GetInstance().GetConnection());
    // Values are bound by the names in the statement without the colon, and the accented letters
    // go through the UTF8 connection.
    insert.ParamByName(QStringLiteral("pId"), 1);
    insert.ParamByName(QStringLiteral("pNome"), QStringLiteral("Balneário Rincão"));
    insert.Execute();

    // isql-fb is a second process attaching the file while ours is attached.
    int exitCode = -1;
    const QString output = TDataTestFile::RunIsql(
        path, QStringLiteral("insert into CIDADE values (2, 'São João d''Aliança'); commit;\n"
                             "select count(*) from CIDADE;\n"),
        &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("incompatible"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("2"))) << output.toStdString();

    // Row 2 was written and committed by isql-fb, so finding it here shows that the attached
    // program sees the other process's work, with the accents intact.
    TMVQuery select(QStringLiteral("select NOME from CIDADE where CIDADE_ID = :pId"),
                    TMVFWDBConnection::GetInstance().GetConnection());
    select.ParamByName(QStringLiteral("pId"), 2);
    select.Open();
    ASSERT_FALSE(select.Eof());
    EXPECT_EQ(select.AsString(QStringLiteral("nome")), QStringLiteral("São João d'Aliança"));
    select.Close();
    TMVFWDBConnection::GetInstance().Disconnect();
}
