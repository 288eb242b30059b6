#include "TSafetyChild.h"
#include "TSafetyKit.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

// A backup or restore killed with SIGKILL leaves its temporary file beside
// the target; the next backup or restore into that folder takes it away,
// but never the temporary file of a writer still alive.
namespace {

QStringList Temporaries(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files);
}

// Starts lumo-cli and stops it (SIGSTOP) as soon as its temporary file
// shows; false when it ended first.
bool StopWhenTemporaryShows(const TSafetyKit &kit, QProcess &process, const QStringList &arguments,
                            const QString &folder, const QString &pattern)
{
    kit.StartCli(process, arguments);
    while (process.state() == QProcess::Running) {
        if (!Temporaries(folder, pattern).isEmpty()) {
            ::kill(pid_t(process.processId()), SIGSTOP);
            return true;
        }
        QThread::usleep(500);
    }
    return false;
}

class SafetyLeftovers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FWorking = FKit.MakeWorkingFile(QStringLiteral("trabalho.rpsd"));
        // Large enough that a backup takes a while.
        const auto filled = FKit.Cli({QStringLiteral("--db"), FWorking, QStringLiteral("importar"),
                                      QStringLiteral("movimento"),
                                      FKit.WriteExclusions(QStringLiteral("m.csv"), 40000)});
        ASSERT_EQ(filled.ExitCode, 0) << filled.Err.toStdString();
        ASSERT_TRUE(QDir(FKit.Folder()).mkpath(QStringLiteral("copias")));
        FCopies = FKit.FilePath(QStringLiteral("copias"));
    }

    QStringList Backup(const QString &name) const
    {
        return {QStringLiteral("--db"), FWorking, QStringLiteral("backup"), QDir(FCopies).filePath(name)};
    }

    TSafetyKit FKit;
    QString FWorking;
    QString FCopies;
};

TEST_F(SafetyLeftovers, TheNextBackupRemovesWhatAKilledOneLeftButNotWhatALiveOneWrites)
{
    QProcess killed;
    ASSERT_TRUE(StopWhenTemporaryShows(FKit, killed, Backup(QStringLiteral("morto.rpsk")), FCopies,
                                       QStringLiteral("morto.rpsk.*.tmp")));
    ::kill(pid_t(killed.processId()), SIGKILL);
    killed.waitForFinished(30000);
    ASSERT_EQ(Temporaries(FCopies, QStringLiteral("morto.rpsk.*.tmp")).size(), 1);

    // A backup's writer alive in another process (a stopped backup would
    // also hold the engine's locks and stall every other process).
    QString said;
    auto alive = TSafetyChild::Write(QDir(FCopies).filePath(QStringLiteral("vivo.rpsk")), said);
    ASSERT_EQ(said, QStringLiteral("pronto"));
    ASSERT_EQ(Temporaries(FCopies, QStringLiteral("vivo.rpsk.*.tmp")).size(), 1);

    const auto next = FKit.Cli(Backup(QStringLiteral("proximo.rpsk")));
    ASSERT_EQ(next.ExitCode, 0) << next.Err.toStdString();
    EXPECT_EQ(Temporaries(FCopies, QStringLiteral("morto.rpsk.*.tmp")), QStringList());
    EXPECT_EQ(Temporaries(FCopies, QStringLiteral("vivo.rpsk.*.tmp")).size(), 1);
    TSafetyChild::Release(*alive);
    EXPECT_EQ(QDir(FCopies).entryList(QDir::Files), QStringList({"proximo.rpsk"}));
    // The killed backup left the file frozen; the next one merged it back.
    EXPECT_FALSE(QFileInfo::exists(FWorking + QStringLiteral(".delta")));
    EXPECT_EQ(TSafetyKit::Gfix(FWorking).Out, QString());
}

TEST_F(SafetyLeftovers, TheNextRestoreRemovesWhatAKilledOneLeft)
{
    const QString backup = QDir(FCopies).filePath(QStringLiteral("copia.rpsk"));
    ASSERT_EQ(FKit.Cli(Backup(QStringLiteral("copia.rpsk"))).ExitCode, 0);
    const QStringList restore = {QStringLiteral("--db"), FWorking, QStringLiteral("restaurar"), backup};
    QProcess killed;
    ASSERT_TRUE(StopWhenTemporaryShows(FKit, killed, restore, FKit.Folder(), QStringLiteral("trabalho.rpsd.*.tmp")));
    ::kill(pid_t(killed.processId()), SIGKILL);
    killed.waitForFinished(30000);
    ASSERT_EQ(Temporaries(FKit.Folder(), QStringLiteral("trabalho.rpsd.*.tmp")).size(), 1);
    // The file killed half-way through its restore is the one it was.
    EXPECT_EQ(TSafetyKit::Movements(FWorking), 40000);

    const auto again = FKit.Cli(restore);
    ASSERT_EQ(again.ExitCode, 0) << again.Err.toStdString();
    EXPECT_EQ(Temporaries(FKit.Folder(), QStringLiteral("*.tmp")), QStringList());
    EXPECT_EQ(TSafetyKit::Movements(FWorking), 40000);
    EXPECT_EQ(TSafetyKit::Gfix(FWorking).Out, QString());
}

} // namespace
