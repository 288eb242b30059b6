/*
 * Checks how program instances that share a folder find each other, using real second processes.
 * The test process usually plays the running instance, while ChildProcess restarts the same binary
 * in a mode such as "reload" or "hold" and reports through its exit code and output lines. A
 * "reload" child ends with 10 when it reached a running instance and 0 when the folder was free.
 * While a child waits for an answer, the test must keep its own event loop turning, which is why
 * the loops wait on signal spies before they ask for the exit code.
 */
#include "InstanceChild.h"

#include <TMVInstanceManager.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts this test binary again as a second process on the same folder.
class ChildProcess
{
public:
    ChildProcess(const QString &folder, const char *mode, const QString &file = QString())
    {
        FProcess.setProgram(QCoreApplication::applicationFilePath());
        QStringList arguments{QString::fromLatin1(InstanceChild::Switch), folder, QString::fromLatin1(mode)};
        // Tests for null, not empty: leaving the parameter out adds no argument, while an empty
        // but non-null name would be passed on.
        if (!file.isNull())
            arguments << file;
        // Arguments go as a list and not through a shell, so spaces, tabs and line breaks in a
        // path need no quoting.
        FProcess.setArguments(arguments);
        FProcess.start();
    }
    // Closes the child's input and gives it 5 seconds to end by itself before killing it. The
    // second wait collects the killed process, so none outlives its test.
    ~ChildProcess()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.closeWriteChannel();
            if (!FProcess.waitForFinished(5000))
                FProcess.kill();
            FProcess.waitForFinished(5000);
        }
    }
    // Compares the next output line exactly and consumes it even when it differs. It tries 100
    // times for 100 ms, about 10 seconds, and gives up early once the child has ended.
    bool WaitForLine(const QByteArray &line)
    {
        for (int i = 0; i < 100; ++i) {
            if (FProcess.canReadLine())
                return FProcess.readLine() == line + "\n";
            if (!FProcess.waitForReadyRead(100) && FProcess.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }
    // Waits without running the test's event loop, so a child that still needs an answer from this
    // process would get none here. A crash fails the exit status check.
    int ExitCode()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            EXPECT_TRUE(FProcess.waitForFinished(15000));
        }
        EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit);
        return FProcess.exitCode();
    }
    QProcess &Process() { return FProcess; }

private:
    QProcess FProcess;
};

} // namespace

TEST(InstanceManager, MessageTextsOfTheQuestion)
{
    EXPECT_EQ(TMVInstanceManager::GetMsgAlert(QStringLiteral("MERIDOV LUMO")),
              QStringLiteral("Já existe uma instância do MERIDOV LUMO em execução\r\n\r\nDeseja abrir outra?"));
    EXPECT_EQ(TMVInstanceManager::GetTitleAlert(), QStringLiteral("Já existe uma instância em execução"));
}

TEST(InstanceManager, SecondProcessFindsTheFirstAndBringsItToTheFront)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TMVInstanceManager first(QStringLiteral("Lumo"), folder.path());
    EXPECT_EQ(first.ExeName(), QStringLiteral("lumo"));
    // Asking whether another instance is active also claims the folder when the answer is no, as
    // the lock check that follows shows.
    ASSERT_FALSE(first.InstanceAlredyActive());
    EXPECT_TRUE(first.OwnsLock());
    QSignalSpy raised(&first, &TMVInstanceManager::RaiseRequested);

    ChildProcess second(folder.path(), "reload");
    // The first instance answers while the second waits for it.
    while (second.Process().state() != QProcess::NotRunning)
        raised.wait(100);
    EXPECT_EQ(second.ExitCode(), 10);
    EXPECT_EQ(raised.count(), 1);
}

TEST(InstanceManager, FolderIsFreeAgainWhenTheFirstInstanceEnds)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        ChildProcess holder(folder.path(), "hold");
        // The child must hold the folder before the next manager is created, or that one would
        // claim it first.
        ASSERT_TRUE(holder.WaitForLine("ready"));

        TMVInstanceManager later(QStringLiteral("lumo"), folder.path());
        EXPECT_TRUE(later.InstanceAlredyActive());
        EXPECT_FALSE(later.OwnsLock());
        EXPECT_TRUE(later.ReloadInstance());
        EXPECT_TRUE(holder.WaitForLine("raised"));

        holder.Process().kill(); // ends without unlocking: the lock is left behind
        // The process must really be gone before the folder is tried again.
        holder.Process().waitForFinished(5000);
    }
    TMVInstanceManager next(QStringLiteral("lumo"), folder.path());
    EXPECT_FALSE(next.InstanceAlredyActive());
    EXPECT_TRUE(next.OwnsLock());

    // Taking over the folder is not enough: the new owner must also answer later processes after
    // the killed one.
    ChildProcess another(folder.path(), "reload");
    QSignalSpy raised(&next, &TMVInstanceManager::RaiseRequested);
    while (another.Process().state() != QProcess::NotRunning)
        raised.wait(100);
    EXPECT_EQ(another.ExitCode(), 10);
}

// A restart after an update: the running instance lets go of the folder
// before it starts the next one, which then finds the folder free, while
// the first still runs.
TEST(InstanceManager, ReleasedFolderIsFreeForTheNextWhileTheFirstStillRuns)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TMVInstanceManager first(QStringLiteral("lumo"), folder.path());
    ASSERT_FALSE(first.InstanceAlredyActive());
    first.Liberar();
    EXPECT_FALSE(first.OwnsLock());
    ChildProcess next(folder.path(), "reload");
    // No event loop is needed here, because the child finds the folder free and asks nobody.
    EXPECT_EQ(next.ExitCode(), 0);
}

TEST(InstanceManager, DifferentFoldersDoNotMeet)
{
    QTemporaryDir one;
    QTemporaryDir two;
    TMVInstanceManager first(QStringLiteral("lumo"), one.path());
    ASSERT_FALSE(first.InstanceAlredyActive());
    ChildProcess elsewhere(two.path(), "reload");
    EXPECT_EQ(elsewhere.ExitCode(), 0);
    EXPECT_NE(first.ServerName(), TMVInstanceManager(QStringLiteral("lumo"), two.path()).ServerName());
}

// A double click on a file while the program runs: the later process hands
// the file to the running one, which comes to the front and then opens it.
// The path arrives whole, whatever characters it holds.
TEST(InstanceManager, TheRunningInstanceIsAskedToOpenTheFileOfALaterOne)
{
    // Each path would suffer from a different shortcut: decoding %20 would turn a%20b into "a b",
    // and reading up to a line break would cut the last one short.
    const QStringList paths{
        QStringLiteral("/home/maria/Operadora/lumo.rpsd"),
        QStringLiteral("/home/maria/Cópias de segurança/março 2026.rpsk"),
        QStringLiteral("/tmp/a%20b/100% certo\tcom tab.rpsd"),
        QStringLiteral("/tmp/linha\nnova.rpsd"),
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TMVInstanceManager first(QStringLiteral("lumo"), folder.path());
    ASSERT_FALSE(first.InstanceAlredyActive());
    // One list for both signals keeps their order, so the window must come forward before the file
    // is opened.
    QStringList events;
    QObject::connect(&first, &TMVInstanceManager::RaiseRequested, [&events] { events << QStringLiteral("raise"); });
    QObject::connect(&first, &TMVInstanceManager::OpenRequested,
                     [&events](const QString &file) { events << QStringLiteral("open:") + file; });

    for (const QString &path : paths) {
        events.clear();
        QSignalSpy opened(&first, &TMVInstanceManager::OpenRequested);
        ChildProcess later(folder.path(), "reload", path);
        while (later.Process().state() != QProcess::NotRunning)
            opened.wait(100);
        // The child may end before its request is handled here, so the signal gets up to 2 more
        // seconds.
        if (opened.isEmpty())
            opened.wait(2000);
        EXPECT_EQ(later.ExitCode(), 10) << path.toStdString();
        // Comparing the whole list also rules out a request delivered twice.
        EXPECT_EQ(events, QStringList({QStringLiteral("raise"), QStringLiteral("open:") + path})) << path.toStdString();
    }
}
