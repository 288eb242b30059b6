/*
 * Takes a real database through TMVBackup without passing hooks, so the operations act on the
 * connection registry shared by the whole process. The fixture points the application's home at a
 * temporary folder and creates the working file through TQBFWMain. Tests then add rows with known
 * ids, back up or restore, and read the ids back to see which state the file holds. TearDown
 * closes the connections and clears the engine folder and the environment variable, which would
 * otherwise reach the next test.
 */
#include "EMVException.h"
#include "IObserver.h"
#include "TMVApplication.h"
#include "TMVBackup.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBFreeze.h"
#include "TMVFWFBEngine.h"
#include "TMVFWFile.h"
#include "TQBFWAppDBConnector.h"
#include "TQBFWAppFolder.h"
#include "TQBFWMain.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Backup and restore of a real working file open on the process's connection
// registry, with the default hooks: the registry's connections and the data
// layer's belonging test.
namespace {

class TMVBackupWorkingFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        // Set before the database is created, so that what the application writes on the way, such
        // as lumo.ini, lands in the temporary folder.
        qputenv(TQBFWAppFolder::HomeVariable, QFile::encodeName(FHome.path()));
        TMVApplication::GetInstance().SetProductKey(QStringLiteral("lumo"));
        TMVApplication::GetInstance().SetProductName(QStringLiteral("LUMO"));
        FDatabase = Home(QStringLiteral("trabalho.rpsd"));
        FBackup = Home(QStringLiteral("copia.rpsk"));
        const TQBFWOutcome created = FMain.NovoArquivo(FDatabase);
        // A fatal failure in SetUp keeps the test body from running, so the tests may count on an
        // open working file.
        ASSERT_TRUE(created.Ok) << created.Message.toStdString();
        ASSERT_TRUE(TQBFWMain::IsOpen(FDatabase));
    }

    // The registry outlives the fixture, so its connections are dropped here, before the
    // destructor of FHome removes the files under them. "segunda" is deleted after every test,
    // also those that never added it.
    void TearDown() override
    {
        TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
        registry.DeleteConnection(QStringLiteral("segunda"));
        registry.Disconnect();
        TMVFWFBEngine::SetFolder(QString());
        qunsetenv(TQBFWAppFolder::HomeVariable);
    }

    QString Home(const QString &name) const { return QDir(FHome.path()).filePath(name); }

    // Inserts one row through the named connection. The rows differ in id and name but share one
    // CNPJ. A fatal assertion here leaves only this helper, so the caller still reaches its own
    // checks.
    static void AddOperadora(const QString &id, const QString &connection = QStringLiteral("default"))
    {
        QSqlQuery insert(TMVFWDBConnection::GetInstance().GetConnection(connection));
        ASSERT_TRUE(insert.prepare(QStringLiteral(
            "insert into OPERADORA (OPERADORA_ID, CNPJ, NOME) values (:pOperadora_ID, :pCNPJ, :pNome)")));
        insert.bindValue(QStringLiteral(":pOperadora_ID"), id);
        insert.bindValue(QStringLiteral(":pCNPJ"), QStringLiteral("11222333000181"));
        insert.bindValue(QStringLiteral(":pNome"), QStringLiteral("Operadora ") + id);
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }

    // Reads through the default connection, whichever one wrote the rows. A select that fails
    // gives an empty list, which then differs from the ids the test expects.
    static QStringList Operadoras()
    {
        QSqlQuery select(TMVFWDBConnection::GetInstance().GetConnection());
        select.exec(QStringLiteral("select OPERADORA_ID from OPERADORA order by OPERADORA_ID"));
        QStringList ids;
        while (select.next())
            ids << select.value(0).toString();
        return ids;
    }

    QTemporaryDir FHome;
    TQBFWMain FMain;
    QString FDatabase;
    QString FBackup;
};

// Records whether any registry connection on the working file was open while
// the copy ran.
class TConnectionWatch : public IObserver
{
public:
    void Update(const TSubject &) override
    {
        // Counting the reports matters as much as counting the open connections: zero open ones
        // would prove nothing if no report had come.
        ++FUpdates;
        const TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
        if (registry.IsConnected() || registry.IsConnected(QStringLiteral("segunda")))
            ++FOpenDuringCopy;
    }
    bool UserCanceled() const override { return false; }

    int FUpdates = 0;
    int FOpenDuringCopy = 0;
};

TEST_F(TMVBackupWorkingFileTest, BackupAndRestoreBringTheSavedDataBack)
{
    AddOperadora(QStringLiteral("123456"));
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    // A second connection to the same file: the backup has to close and reopen both, not just the
    // default one.
    registry.AddConnection(QStringLiteral("segunda"), TQBFWAppDBConnector::Description(FDatabase));
    registry.Connect(QStringLiteral("segunda"));

    TMVBackup backup(FDatabase, QStringLiteral("lumo"), FBackup);
    TConnectionWatch watch;
    backup.AddObserver(&watch);
    ASSERT_TRUE(backup.Backup());
    EXPECT_GT(watch.FUpdates, 0);
    EXPECT_EQ(watch.FOpenDuringCopy, 0) << "a connection on the file stayed open during the copy";
    EXPECT_TRUE(registry.IsConnected());
    EXPECT_TRUE(registry.IsConnected(QStringLiteral("segunda")));

    // Writing through the second connection after the backup shows that it was really reopened.
    // The default connection must then see both rows, the saved 123456 and the later 654321.
    AddOperadora(QStringLiteral("654321"), QStringLiteral("segunda"));
    EXPECT_EQ(Operadoras(), QStringList({"123456", "654321"}));

    TMVBackup restore(FBackup, QStringLiteral("lumo"), FDatabase);
    TConnectionWatch restoreWatch;
    restore.AddObserver(&restoreWatch);
    ASSERT_TRUE(restore.Restore());
    EXPECT_TRUE(registry.IsConnected());
    EXPECT_TRUE(registry.IsConnected(QStringLiteral("segunda")));
    // 654321 was added after the backup, so the restore takes the list from two ids back to one.
    EXPECT_EQ(Operadoras(), QStringList({"123456"}));
    // An insert after the restore shows that the reopened connection can write, not only read.
    AddOperadora(QStringLiteral("111111"));
    // Only the backup, the settings file and the database may remain: a temporary copy left in the
    // folder would show up here.
    EXPECT_EQ(QDir(FHome.path()).entryList(QDir::Files),
              QStringList({"copia.rpsk", "lumo.ini", "trabalho.rpsd"}));
}

TEST_F(TMVBackupWorkingFileTest, AFailedBackupLeavesTheConnectionUsable)
{
    TMVBackup backup(FDatabase, QStringLiteral("lumo"), Home(QStringLiteral("nao/existe/copia.rpsk")));
    // The folder "nao/existe" is missing, so the backup cannot be written; the insert below then
    // shows that the working file is open and accepts changes again.
    EXPECT_THROW(backup.Backup(), EMVFileError);
    EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
    AddOperadora(QStringLiteral("222222"));
    EXPECT_EQ(Operadoras(), QStringList({"222222"}));
}

// A backup of a database of another product, or of a file that is no
// database at all, is refused and the working file keeps its data.
TEST_F(TMVBackupWorkingFileTest, ABackupOfAnotherFileIsNotRestored)
{
    AddOperadora(QStringLiteral("333333"));
    const QString other = Home(QStringLiteral("outro.rpsd"));
    ASSERT_TRUE(TQBFWMain().CriarBancoDados(other).Ok);
    {
        TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
        registry.AddConnection(QStringLiteral("outro"), TQBFWAppDBConnector::Description(other));
        registry.Connect(QStringLiteral("outro"));
        QSqlQuery update(registry.GetConnection(QStringLiteral("outro")));
        // Only the application key changes, so the file stays a real database with the same tables
        // and can be told apart by its key alone.
        ASSERT_TRUE(update.exec(QStringLiteral("update DBINFO set APPKEY = 'outro'")));
        // Ends the statement before its connection is deleted, because the query object itself
        // lives on until the block closes.
        update.finish();
        registry.DeleteConnection(QStringLiteral("outro"));
    }
    const QString otherBackup = Home(QStringLiteral("outro.rpsk"));
    TMVFWFile::FileZip(other, otherBackup);
    const QString notDatabase = Home(QStringLiteral("texto.txt"));
    {
        // The block closes the file, and so writes out its buffer, before FileZip reads it.
        QFile text(notDatabase);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("isto não é um banco de dados\n").repeated(1000));
    }
    const QString textBackup = Home(QStringLiteral("texto.rpsk"));
    TMVFWFile::FileZip(notDatabase, textBackup);

    // Both backups are sound compressed streams, so unpacking succeeds and the refusal has to come
    // from the look at the unpacked content.
    for (const QString &backupFile : {otherBackup, textBackup}) {
        SCOPED_TRACE(backupFile.toStdString());
        const QStringList before = QDir(FHome.path()).entryList(QDir::Files);
        TMVBackup restore(backupFile, QStringLiteral("lumo"), FDatabase);
        try {
            restore.Restore();
            ADD_FAILURE() << "the restore was accepted";
        } catch (const EMVFileError &error) {
            // The message must name the backup the user chose, not the temporary copy that was
            // examined.
            EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("O arquivo \"%1\" não contém um banco de dados deste aplicativo").arg(backupFile)))
                << error.message().toStdString();
        }
        EXPECT_EQ(QDir(FHome.path()).entryList(QDir::Files), before);
        EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
        EXPECT_EQ(Operadoras(), QStringList({"333333"}));
    }
}

// A working file opened through a symbolic link: the restore puts the data
// in the file the link names, and the link stays a link.
TEST_F(TMVBackupWorkingFileTest, ARestoreThroughALinkRestoresItsTarget)
{
    AddOperadora(QStringLiteral("444444"));
    ASSERT_TRUE(TMVBackup(FDatabase, QStringLiteral("lumo"), FBackup).Backup());
    AddOperadora(QStringLiteral("555555"));
    const QString link = Home(QStringLiteral("atalho.rpsd"));
    ASSERT_TRUE(QFile::link(FDatabase, link));
    // Opens the working file under the link's path, so the open connection and the restore below
    // use the same name.
    ASSERT_TRUE(FMain.AbrirArquivo(link).Ok);

    ASSERT_TRUE(TMVBackup(FBackup, QStringLiteral("lumo"), link).Restore());
    // Renaming the restored copy onto the link's own name would turn the link into a plain file
    // and leave the old data in trabalho.rpsd.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), FDatabase);
    // 444444 was in the backup and 555555 came later, so only the first may be left.
    EXPECT_EQ(Operadoras(), QStringList({"444444"}));
}

// A backup that cannot hold the file still (another backup of it is under
// way) fails with the reason and writes nothing under the chosen name.
TEST_F(TMVBackupWorkingFileTest, ABackupThatCannotFreezeTheFileFailsAndWritesNothing)
{
    AddOperadora(QStringLiteral("666666"));
    const QStringList before = QDir(FHome.path()).entryList(QDir::Files);
    {
        // Holds the file for as long as the block lasts: the backup runs into it, while the checks
        // after the block run with the file released.
        TMVFWDBFreeze other(FDatabase);
        try {
            TMVBackup(FDatabase, QStringLiteral("lumo"), FBackup).Backup();
            ADD_FAILURE() << "the backup was made";
        } catch (const EMVDatabaseError &error) {
            // Both parts are needed, the general failure and its cause, so the user learns that
            // another backup is in the way.
            EXPECT_TRUE(error.message().contains(QStringLiteral("Não foi possível fazer uma cópia consistente")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QStringLiteral("Já existe um backup"))) << error.message().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(FBackup));
    EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
    EXPECT_EQ(Operadoras(), QStringList({"666666"}));
}

} // namespace
