/*
 * Drives TMVBackup with hooks that append "close", "reopen" and "check" to one event list, then
 * compares that list, the messages and the folder with what each outcome calls for. The fixture
 * writes a new source file in its own temporary folder for each test, and its flags decide whether
 * a hook throws or turns the file down. A test that must see the disk at the moment of closing
 * puts its own Close hook in place, which then has to record the event itself.
 */
#include "BackupTestFiles.h"
#include "EMVException.h"
#include "IObserver.h"
#include "TMVBackup.h"
#include "TMVFWFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BackupTestFiles;

// TMVBackup around the file operations: when the connections are closed and
// reopened, when the restored copy is checked, what a failure leaves. The
// hooks record what happens and what the files look like at that moment.
namespace {

class TMVBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSource = Path(QStringLiteral("banco.rpsd"));
        FBackup = Path(QStringLiteral("copia.rpsk"));
        FSourceBytes = CompressibleBytes(700 * 1024, 21);
        WriteFile(FSource, FSourceBytes);
    }

    QString Path(const QString &name) const { return FFolder.filePath(name); }

    // The hooks capture the fixture and read its flags when they run, so a test may change a flag
    // after building them. Each one records its event before it may throw, which keeps a failed
    // close or reopen visible in the list.
    TMVBackupDatabase RecordingHooks()
    {
        TMVBackupDatabase hooks;
        hooks.Close = [this] {
            FEvents << QStringLiteral("close");
            if (FCloseFails)
                throw EMVDatabaseError(QStringLiteral("falha ao fechar"));
        };
        hooks.Reopen = [this] {
            FEvents << QStringLiteral("reopen");
            if (FReopenFails)
                throw EMVDatabaseError(QStringLiteral("falha ao reabrir"));
        };
        hooks.IsApplicationDatabase = [this](const QString &fileName) {
            FEvents << QStringLiteral("check");
            FCheckedFile = fileName;
            // The bytes are read inside the hook because the checked copy is no longer there under
            // this name once Restore has returned.
            FCheckedBytes = ReadFile(fileName);
            return FBelongs;
        };
        return hooks;
    }

    // Gives the text of the EMVException that action throws, or a marker that matches no expected
    // message when it succeeds. Exceptions of other types pass through and fail the test.
    QString MessageOf(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const EMVException &error) {
            return error.message();
        }
        return QStringLiteral("<no error>");
    }

    QTemporaryDir FFolder;
    QString FSource;
    QString FBackup;
    QByteArray FSourceBytes;
    QStringList FEvents;
    bool FCloseFails = false;
    bool FReopenFails = false;
    bool FBelongs = true;
    QString FCheckedFile;
    QByteArray FCheckedBytes;
};

// Asks the running operation to stop at its first progress report.
class TCancelOnFirstUpdate : public IObserver
{
public:
    explicit TCancelOnFirstUpdate(TMVBackup &backup) : FBackup(backup) {}
    // The stop is asked for through RequestCancel while UserCanceled keeps answering false, so
    // only the request made on the backup object can end the operation.
    void Update(const TSubject &) override { FBackup.RequestCancel(); }
    bool UserCanceled() const override { return false; }

private:
    TMVBackup &FBackup;
};

TEST_F(TMVBackupTest, BackupClosesTheConnectionsForTheCopyAndReopensThem)
{
    TMVBackupDatabase hooks = RecordingHooks();
    // Starts as true so that the test also fails if the Close hook is never called.
    bool targetExistedAtClose = true;
    hooks.Close = [&] {
        FEvents << QStringLiteral("close");
        targetExistedAtClose = QFile::exists(FBackup);
    };
    // The blanks around the target must be trimmed: GetFileTarget has to give the bare path, and
    // the file has to appear under it.
    TMVBackup backup(FSource, QStringLiteral("lumo"), QStringLiteral("  ") + FBackup + QStringLiteral(" "), hooks);
    EXPECT_TRUE(backup.Backup());
    EXPECT_EQ(backup.GetFileTarget(), FBackup);
    EXPECT_FALSE(targetExistedAtClose);
    EXPECT_EQ(FEvents, QStringList({"close", "reopen"}));
    // Unpacking the result shows that the backup holds the source's bytes, not merely that a file
    // was written.
    TMVFWFile::FileUnZip(FBackup, Path(QStringLiteral("volta.rpsd")));
    EXPECT_TRUE(ReadFile(Path(QStringLiteral("volta.rpsd"))) == FSourceBytes);
}

// Whatever ends the copy, the connections closed for it are opened again and
// nothing is left where the backup was to be written.
TEST_F(TMVBackupTest, AFailedOrCancelledBackupStillReopensTheConnections)
{
    struct TCase
    {
        const char *Name;
        QString Source;
        QString Target;
        bool Cancel;
        const char *MessageStart;
    };
    // The cases fail at the source, at the target and during the copy, so reopening is checked for
    // each of these ways out.
    const TCase cases[] = {
        {"missing source", Path(QStringLiteral("sumiu.rpsd")), FBackup, false, "O arquivo \""},
        {"missing folder", FSource, Path(QStringLiteral("nao/existe/copia.rpsk")), false,
         "Não foi possível compactar o arquivo \""},
        {"cancelled", FSource, FBackup, true, "Operação cancelada"},
    };
    for (const TCase &tc : cases) {
        SCOPED_TRACE(tc.Name);
        // The fixture lives through the whole loop, so the events of the previous case must be
        // dropped first.
        FEvents.clear();
        TMVBackup backup(tc.Source, QStringLiteral("lumo"), tc.Target, RecordingHooks());
        TCancelOnFirstUpdate canceller(backup);
        if (tc.Cancel)
            backup.AddObserver(&canceller);
        const QString message = MessageOf([&] { backup.Backup(); });
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(tc.MessageStart))) << message.toStdString();
        // Even a source that does not exist gives both events: the connections are closed before
        // its absence ends the operation.
        EXPECT_EQ(FEvents, QStringList({"close", "reopen"}));
        EXPECT_EQ(FolderEntries(FFolder.path()), QStringList({"banco.rpsd"}));
    }
}

TEST_F(TMVBackupTest, AReopenFailureIsReportedWithTheCopyFailure)
{
    // With both failures the copy's message comes first and the reopening's is added at the end,
    // so neither hides the other. When only the reopening fails, the message says that the backup
    // was made.
    FReopenFails = true;
    TMVBackup failed(Path(QStringLiteral("sumiu.rpsd")), QStringLiteral("lumo"), FBackup, RecordingHooks());
    const QString message = MessageOf([&] { failed.Backup(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("O arquivo \""))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Também não foi possível reabrir o banco de dados: falha ao reabrir")))
        << message.toStdString();

    TMVBackup succeeded(FSource, QStringLiteral("lumo"), FBackup, RecordingHooks());
    EXPECT_EQ(MessageOf([&] { succeeded.Backup(); }),
              QStringLiteral("O backup foi gerado, mas não foi possível reabrir o banco de dados.\r\nfalha ao reabrir"));
    // A failed reopening does not undo a finished copy.
    EXPECT_TRUE(QFile::exists(FBackup));
}

// The restored copy is checked beside the working file, before the
// connections are closed; only then does it take the working file's place.
TEST_F(TMVBackupTest, RestoreChecksTheCopyBeforeReplacingTheWorkingFile)
{
    // The backup is made with TMVFWFile directly, so this test of Restore does not depend on
    // TMVBackup's own Backup.
    TMVFWFile::FileZip(FSource, FBackup);
    const QString database = Path(QStringLiteral("atual.rpsd"));
    // Random bytes of another length than the source, so the old content and the restored one
    // cannot be mistaken for each other.
    const QByteArray current = RandomBytes(90000, 22);
    WriteFile(database, current);

    TMVBackupDatabase hooks = RecordingHooks();
    QByteArray databaseAtClose;
    hooks.Close = [&] {
        FEvents << QStringLiteral("close");
        databaseAtClose = ReadFile(database);
    };
    TMVBackup restore(QStringLiteral(" ") + FBackup + QStringLiteral("  "), QStringLiteral("lumo"), database, hooks);
    EXPECT_TRUE(restore.Restore());

    EXPECT_EQ(FEvents, QStringList({"check", "close", "reopen"}));
    // The copy to be checked sits in the working file's own folder under another name, so it can
    // take that file's place without crossing file systems.
    EXPECT_EQ(QFileInfo(FCheckedFile).absolutePath(), QFileInfo(database).absolutePath());
    EXPECT_NE(FCheckedFile, database);
    EXPECT_TRUE(FCheckedBytes == FSourceBytes);
    EXPECT_TRUE(databaseAtClose == current) << "the working file changed before the connections were closed";
    EXPECT_TRUE(ReadFile(database) == FSourceBytes);
    // Once the copy has taken the place of the working file, no temporary name may remain in the
    // folder.
    EXPECT_EQ(FolderEntries(FFolder.path()), QStringList({"atual.rpsd", "banco.rpsd", "copia.rpsk"}));
}

// Every failure of a restore leaves the working file byte for byte and the
// folder as it was; connections closed on the way are opened again.
TEST_F(TMVBackupTest, AFailedRestoreLeavesTheWorkingFileAsItWas)
{
    TMVFWFile::FileZip(FSource, FBackup);
    const QString notBackup = Path(QStringLiteral("falso.rpsk"));
    WriteFile(notBackup, RandomBytes(5000, 23));
    const QString database = Path(QStringLiteral("atual.rpsd"));
    const QByteArray current = RandomBytes(90000, 24);
    WriteFile(database, current);

    struct TCase
    {
        const char *Name;
        QString Source;
        bool Belongs;
        bool CloseFails;
        QStringList Events;
        QString MessageStart;
    };
    // The event lists show how far each restore gets. A file that cannot be unpacked stops before
    // the check, one that does not belong stops before the close, and a close that throws is still
    // followed by a reopen.
    const TCase cases[] = {
        {"not a zlib stream", notBackup, true, false, {},
         QStringLiteral("Não foi possível descompactar o arquivo \"%1\".").arg(notBackup)},
        {"not a database of this application", FBackup, false, false, {"check"},
         QStringLiteral("O arquivo \"%1\" não contém um banco de dados deste aplicativo").arg(FBackup)},
        {"closing fails", FBackup, true, true, {"check", "close", "reopen"}, QStringLiteral("falha ao fechar")},
    };
    for (const TCase &tc : cases) {
        SCOPED_TRACE(tc.Name);
        FEvents.clear();
        FBelongs = tc.Belongs;
        FCloseFails = tc.CloseFails;
        // Taken anew in each case, so a leftover is blamed on the restore that made it.
        const QStringList before = FolderEntries(FFolder.path());
        TMVBackup restore(tc.Source, QStringLiteral("lumo"), database, RecordingHooks());
        const QString message = MessageOf([&] { restore.Restore(); });
        EXPECT_TRUE(message.startsWith(tc.MessageStart)) << message.toStdString();
        EXPECT_EQ(FEvents, tc.Events);
        EXPECT_TRUE(ReadFile(database) == current);
        EXPECT_EQ(FolderEntries(FFolder.path()), before);
    }
}

TEST_F(TMVBackupTest, ACancelledRestoreLeavesNothingBehind)
{
    TMVFWFile::FileZip(FSource, FBackup);
    const QString database = Path(QStringLiteral("atual.rpsd"));
    WriteFile(database, QByteArray("atual"));
    const QStringList before = FolderEntries(FFolder.path());
    TMVBackup restore(FBackup, QStringLiteral("lumo"), database, RecordingHooks());
    TCancelOnFirstUpdate canceller(restore);
    restore.AddObserver(&canceller);
    // The first progress report comes while the backup is being unpacked, so the cancel arrives
    // before the check and before any connection is closed; that is why the event list must be
    // empty.
    EXPECT_THROW(restore.Restore(), EMVCanceled);
    EXPECT_TRUE(FEvents.isEmpty()) << FEvents.join(u',').toStdString();
    EXPECT_EQ(ReadFile(database), QByteArray("atual"));
    EXPECT_EQ(FolderEntries(FFolder.path()), before);
}

} // namespace
