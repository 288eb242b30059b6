// The test fixture itself: every object gets its own writable copy of the
// template, and leaves nothing behind.

#include "TTestDatabase.h"
#include "TTestSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TTestDatabaseTest, EachObjectWorksOnItsOwnWritableCopy)
{
    TTestDatabase first;
    TTestDatabase second;
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_NE(first.ConnectionName(), second.ConnectionName());
    EXPECT_TRUE(QFileInfo(first.Path()).isWritable());

    // The row goes into the first copy only, so the counts 1 and 0 prove that the two objects
    // share neither a file nor a connection.
    TTestSql(first.Database()).Exec("insert into operadora values ('123456', '1', 'Um')");
    EXPECT_EQ(TTestSql(first.Database()).Count("OPERADORA"), 1);
    EXPECT_EQ(TTestSql(second.Database()).Count("OPERADORA"), 0);
}

TEST(TTestDatabaseTest, DestructionClosesTheConnectionAndRemovesTheFile)
{
    // The names are copied out here because the checks run after the inner block has destroyed the
    // object that could supply them.
    QString path, folder, connection;
    {
        TTestDatabase db;
        path = db.Path();
        folder = db.Folder();
        connection = db.ConnectionName();
        EXPECT_TRUE(QSqlDatabase::contains(connection));
    }
    EXPECT_FALSE(QSqlDatabase::contains(connection));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(TTestDatabaseTest, CanBeMadeWithoutAConnectionAndOpenedLater)
{
    TTestDatabase db(TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No);
    EXPECT_TRUE(QFile::exists(db.Path()));
    EXPECT_FALSE(db.Database().isOpen());
    db.Open();
    EXPECT_EQ(TTestSql(db.Database()).Count("DBINFO"), 1);
    db.Close();
    // Close must take the connection out of Qt's registry, not merely close it, and the object
    // must keep its file and name, because the next Open works on the same object.
    EXPECT_FALSE(QSqlDatabase::contains(db.ConnectionName()));
    db.Open();
    EXPECT_TRUE(db.Database().isOpen());
}

TEST(TTestDatabaseTest, ForcedWritesAreOffUnlessAsked)
{
    const struct
    {
        TTestDatabase::TWrites Writes;
        int Forced;
    } cases[] = {{TTestDatabase::TWrites::Unforced, 0}, {TTestDatabase::TWrites::AsTemplate, 1}};
    for (const auto &item : cases) {
        TTestDatabase db(TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::Yes, item.Writes);
        EXPECT_EQ(TTestSql(db.Database()).Scalar("select mon$forced_writes from mon$database").toInt(),
                  item.Forced);
    }
}

TEST(TTestDatabaseTest, AnotherProcessCanReadTheFileWhileTheTestHoldsIt)
{
    const QString isql = QStandardPaths::findExecutable("isql-fb");
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb not installed";
    TTestDatabase db;
    // The insert must be committed by the time Exec returns: isql is a separate attachment and
    // would count 0 rows otherwise.
    TTestSql(db.Database()).Exec("insert into operadora values ('123456', '1', 'Um')");

    QProcess process;
    process.start(isql, {"-q", "-user", "SYSDBA", db.Path()});
    ASSERT_TRUE(process.waitForStarted());
    process.write("select 'operadoras=' || count(*) from operadora;\n");
    // End of input is what makes isql quit; with the channel left open, waitForFinished would run
    // into its 60 second limit.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    // Both streams are joined so that an isql error message shows up in the failure text.
    const QString output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    EXPECT_TRUE(output.contains("operadoras=1")) << output.toStdString();
}

TEST(TTestDatabaseTest, CopyTemplateWritesTheResourceBytes)
{
    const TTestDatabase::TTemplate templates[] = {TTestDatabase::TTemplate::Working,
                                                  TTestDatabase::TTemplate::Cnes};
    QTemporaryDir folder;
    for (TTestDatabase::TTemplate source : templates) {
        // Both rounds use the same target name, so the second CopyTemplate has to replace the file
        // the first one left there.
        const QString target = folder.filePath("copia.fdb");
        TTestDatabase::CopyTemplate(source, target);
        QFile resource(TTestDatabase::ResourcePath(source));
        QFile copy(target);
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const QByteArray bytes = resource.readAll();
        // The size floor keeps an empty resource from passing as equal to an empty copy.
        EXPECT_GT(bytes.size(), 100000);
        EXPECT_EQ(copy.readAll(), bytes);
        // Qt resources are read-only and a plain QFile::copy carries that permission over, so
        // equal bytes alone would not show that the copy is usable.
        EXPECT_TRUE(QFileInfo(target).isWritable());
    }
}

} // namespace
