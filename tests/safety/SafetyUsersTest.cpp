/*
 * Runs lumo-cli as two real system users on one file and checks how the lock folder decides
 * whether they shut each other out, work side by side or are stopped. The fixture makes a group,
 * two users and a shared folder as root, and takes the accounts away again afterwards. A command
 * goes through Start, which switches user and sets that user's environment; As also waits for the
 * end, while a long import is begun with Start alone so that the other user can act during it.
 * FSharedLockFolder is read at each start, so a test that wants a common lock folder must set it
 * before its first command.
 */
#include "TSafetyKit.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Two system users of one office machine and one working file in a folder
// their group shares. The engine's lock files are per user, so the two must
// never work on the file at the same time: the second is refused, told who
// has it, and gets it once the first is done. A lock folder prepared by
// another user is never used. Needs root (the test makes the users).
namespace {

// Returns -1 when the program could not be started, crashed or ran past 60 seconds, so a caller
// comparing with 0 covers those cases too. The output joins stdout and stderr and is filled only
// when the program ended in time.
int RunAsRoot(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The mode is the octal text chmod takes, with the leading digit for the special bits: 1777 is
// sticky and open to all, 2770 is set-group-ID and closed to outsiders.
bool Own(const QString &path, const QString &owner, const QString &group, const QString &mode)
{
    return RunAsRoot(QStringLiteral("chown"), {owner + QLatin1Char(':') + group, path}) == 0
           && RunAsRoot(QStringLiteral("chmod"), {mode, path}) == 0;
}

// QTemporaryDir cannot be copied, so the users are passed by reference or pointer.
struct TSystemUser
{
    QString Name;
    uid_t Uid = 0;
    QTemporaryDir Home; // its LUMO_HOME
    QTemporaryDir Temporary; // its TMPDIR, open to all like /tmp
};

class SafetyUsers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here still runs TearDown, which then finds no recorded user or group and does
        // nothing.
        if (::geteuid() != 0)
            GTEST_SKIP() << "two system users are made with useradd, which needs root";
        // The process id keeps names apart between test runs going on at once: with id 4321 they
        // are lumotg4321, lumota4321 and lumotb4321.
        const QString suffix = QString::number(::getpid());
        FGroup = QStringLiteral("lumotg") + suffix;
        ASSERT_EQ(RunAsRoot(QStringLiteral("groupadd"), {FGroup}), 0);
        // Recorded right after groupadd succeeds, so that a later failure in SetUp still leads
        // TearDown to remove the group.
        FGroupMade = true;
        for (auto [user, letter] : {std::pair{&FA, 'a'}, std::pair{&FB, 'b'}}) {
            user->Name = QStringLiteral("lumot%1%2").arg(QLatin1Char(letter)).arg(suffix);
            QString said;
            ASSERT_EQ(RunAsRoot(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-N"),
                                                             QStringLiteral("-g"), FGroup, QStringLiteral("-s"),
                                                             QStringLiteral("/bin/sh"), user->Name},
                                &said),
                      0)
                << said.toStdString();
            FMadeUsers << user->Name;
            // getpwnam answers in storage the next call may overwrite, so the uid is copied at
            // once.
            const passwd *entry = ::getpwnam(user->Name.toLocal8Bit().constData());
            ASSERT_NE(entry, nullptr);
            user->Uid = entry->pw_uid;
            ASSERT_TRUE(Own(user->Home.path(), user->Name, FGroup, QStringLiteral("700")));
            // Open to all so that one user can create entries in the other's temporary folder,
            // which the lock folder test relies on. The sticky bit stops an ordinary user from
            // removing what somebody else made there.
            ASSERT_TRUE(Own(user->Temporary.path(), QStringLiteral("root"), QStringLiteral("root"),
                            QStringLiteral("1777")));
        }
        // The office's shared folder: the group's, set-group-ID.
        ASSERT_TRUE(Own(FShared.path(), QStringLiteral("root"), FGroup, QStringLiteral("2770")));
        FWorking = QDir(FShared.path()).filePath(QStringLiteral("trabalho.rpsd"));
    }

    void TearDown() override
    {
        // Users go first: groupdel refuses a group that is still the primary group of an existing
        // user.
        for (const QString &name : FMadeUsers)
            RunAsRoot(QStringLiteral("userdel"), {name});
        if (FGroupMade)
            RunAsRoot(QStringLiteral("groupdel"), {FGroup});
    }

    void Start(QProcess &process, const TSystemUser &user, const QStringList &arguments) const
    {
        // Everything the user's own session would have, minus the test's lock
        // folder: each user's own, unless the office shares one.
        const QStringList lockFolder = FSharedLockFolder.isEmpty()
                                           ? QStringList{QStringLiteral("-u"), QStringLiteral("FIREBIRD_LOCK")}
                                           : QStringList{QStringLiteral("FIREBIRD_LOCK=") + FSharedLockFolder};
        // The lock folder part comes straight after env because env takes its options, such as -u,
        // only before the first NAME=value. Everything after the program's path goes to lumo-cli.
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), user.Name, QStringLiteral("--"), QStringLiteral("env")}
                          + lockFolder
                          + QStringList{QStringLiteral("LUMO_HOME=") + user.Home.path(),
                                        QStringLiteral("TMPDIR=") + user.Temporary.path(),
                                        QStringLiteral("ISC_USER=SYSDBA"),
                                        TSafetyKit::Program(QStringLiteral("lumo-cli"))}
                          + arguments);
        process.waitForStarted(30000);
    }

    TSafetyKit::TRun As(const TSystemUser &user, const QStringList &arguments) const
    {
        QProcess process;
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        Start(process, user, arguments);
        return TSafetyKit::Finish(process, start);
    }

    // The --db option stands before the command; criar-banco takes the path as its own argument
    // and so is called without this.
    QStringList Db(const QStringList &command) const { return QStringList{QStringLiteral("--db"), FWorking} + command; }

    // The working file, made by user A.
    void MakeWorkingFile()
    {
        ASSERT_EQ(As(FA, {QStringLiteral("criar-banco"), FWorking}).ExitCode, 0);
        auto run = As(FA, Db({QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
                              QStringLiteral("123455"), QStringLiteral("--cnpj"), QStringLiteral("11222333000181"),
                              QStringLiteral("--nome"), QStringLiteral("Operadora Teste")}));
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        run = As(FA, Db({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"),
                         QStringLiteral("123455"), QStringLiteral("--competencia"), QStringLiteral("2024/01"),
                         QStringLiteral("--lote"), QStringLiteral("1")}));
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        // The command prints the new competence's id, which later serves both as an argument and
        // as a value in SQL. Trimming drops the line end.
        FFirstCompetence = run.Out.trimmed();
        run = As(FA, Db({QStringLiteral("competencia"), QStringLiteral("selecionar"), FFirstCompetence}));
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    }

    // The kit's folder and file belong to root, so the two users reach them as others: they need
    // search permission on the folder and read permission on the file.
    QString WriteMovements(const QString &name, int count, int first)
    {
        const QString path = FKit.WriteExclusions(name, count, first);
        ::chmod(QFile::encodeName(FKit.Folder()).constData(), 0755);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        return path;
    }

    TSafetyKit FKit;
    QString FGroup;
    bool FGroupMade = false;
    QStringList FMadeUsers;
    TSystemUser FA;
    TSystemUser FB;
    QTemporaryDir FShared;
    QString FWorking;
    // Empty means each user keeps a lock folder of their own.
    QString FSharedLockFolder;
    QString FFirstCompetence;
};

TEST_F(SafetyUsers, TheSecondUserIsRefusedWhileTheFirstWorksAndServedAfterwards)
{
    MakeWorkingFile();
    // A new working file in the shared folder is the group's to read and write.
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(FWorking).constData(), &info), 0);
    // The mask leaves only the permission bits: 0660 is read and write for owner and group,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0660u);
    EXPECT_EQ(info.st_gid, ::getgrnam(FGroup.toLocal8Bit().constData())->gr_gid);

    const int large = 60000;
    const QString movements = WriteMovements(QStringLiteral("a.csv"), large, 0);
    // Starts at 60000, past the range of the first file, so that the 20 rows do not collide with
    // user A's.
    const QString fewMore = WriteMovements(QStringLiteral("b.csv"), 20, large);
    QProcess import;
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    Start(import, FA, Db({QStringLiteral("importar"), QStringLiteral("movimento"), movements}));
    QThread::msleep(1500);
    // Without this check an import that had already ended would make the refusals below fail for a
    // misleading reason.
    ASSERT_EQ(import.state(), QProcess::Running) << "the import of user A ended too soon to meet user B";

    const QString who = QStringLiteral("está aberto por um processo do usuário %1 do sistema").arg(FA.Name);
    // A command that only reads and one that writes: both must be turned away, with A named in the
    // message.
    for (const QStringList &command :
         {QStringList{QStringLiteral("competencia"), QStringLiteral("listar")},
          QStringList{QStringLiteral("importar"), QStringLiteral("movimento"), fewMore, QStringLiteral("--continuar")}}) {
        const auto refused = As(FB, Db(command));
        EXPECT_EQ(refused.ExitCode, 2) << command.join(' ').toStdString();
        EXPECT_TRUE(refused.Err.contains(who)) << refused.Err.toStdString();
    }
    const auto imported = TSafetyKit::Finish(import, start);
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err.toStdString();

    const auto after = As(FB, Db({QStringLiteral("importar"), QStringLiteral("movimento"), fewMore,
                                  QStringLiteral("--continuar")}));
    EXPECT_EQ(after.ExitCode, 0) << after.Err.toStdString();
    // 60000 + 20 = 60020: user B's rows joined A's instead of replacing them, and were stored
    // once.
    EXPECT_EQ(TSafetyKit::Movements(FWorking), large + 20);
    EXPECT_EQ(TSafetyKit::Gfix(FWorking).Out, QString());
}

TEST_F(SafetyUsers, ALockFolderAnotherUserPreparedIsNeverUsed)
{
    MakeWorkingFile();
    const QStringList listar = Db({QStringLiteral("competencia"), QStringLiteral("listar")});
    // The path lumo-cli works out for user A: with uid 1001, lumo-firebird-1001 inside A's TMPDIR.
    const QString folder = QDir(FA.Temporary.path()).filePath(QStringLiteral("lumo-firebird-%1").arg(FA.Uid));
    // A's commands in MakeWorkingFile may have made the folder already, and mkdir would fail on
    // it. Root removes it here and below because the sticky bit would keep A from deleting B's
    // folder.
    ASSERT_EQ(RunAsRoot(QStringLiteral("rm"), {QStringLiteral("-rf"), folder}), 0);

    // User B makes A's folder first, under A's temporary folder.
    ASSERT_EQ(RunAsRoot(QStringLiteral("runuser"), {QStringLiteral("-u"), FB.Name, QStringLiteral("--"),
                                                     QStringLiteral("mkdir"), QStringLiteral("-m"),
                                                     QStringLiteral("700"), folder}),
              0);
    // The mode 700 is in order and only the owner is wrong, so this refusal comes from the owner
    // check. The next case turns it round: right owner, wrong mode.
    auto run = As(FA, listar);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("pertence a outro usuário do sistema (%1)").arg(FB.Name)))
        << run.Err.toStdString();
    ASSERT_EQ(RunAsRoot(QStringLiteral("rm"), {QStringLiteral("-rf"), folder}), 0);

    // A's own folder, closed to everyone (mode 000).
    ASSERT_EQ(RunAsRoot(QStringLiteral("runuser"), {QStringLiteral("-u"), FA.Name, QStringLiteral("--"),
                                                     QStringLiteral("mkdir"), QStringLiteral("-m"),
                                                     QStringLiteral("000"), folder}),
              0);
    run = As(FA, listar);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("tem as permissões 000"))) << run.Err.toStdString();
    ASSERT_EQ(RunAsRoot(QStringLiteral("rm"), {QStringLiteral("-rf"), folder}), 0);

    // Made by A itself, as it should be.
    run = As(FA, listar);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // Built after the run, so it describes the folder that run created.
    QFileInfo made(folder);
    EXPECT_TRUE(made.isDir());
    EXPECT_EQ(made.ownerId(), FA.Uid);
}

// The office shares one lock folder (its group's, set-group-ID): the two
// users then work on the file at the same time, each importing into a
// competence of its own. The engine keeps them apart: each import is stored
// whole or, when the other took the movement numbers it wanted, refused
// whole; nothing is lost or broken (two lock spaces lost rows and broke an
// index here).
TEST_F(SafetyUsers, WithALockFolderTheGroupSharesBothWorkAtTheSameTime)
{
    QTemporaryDir locks;
    ASSERT_TRUE(Own(locks.path(), QStringLiteral("root"), FGroup, QStringLiteral("2770")));
    // Set before MakeWorkingFile so that every command on this file, from its creation on, uses
    // the same lock folder.
    FSharedLockFolder = locks.path();
    MakeWorkingFile();
    const auto second = As(FB, Db({QStringLiteral("competencia"), QStringLiteral("criar"),
                                   QStringLiteral("--registro-ans"), QStringLiteral("123455"),
                                   QStringLiteral("--competencia"), QStringLiteral("2024/02"), QStringLiteral("--lote"),
                                   QStringLiteral("1")}));
    ASSERT_EQ(second.ExitCode, 0) << second.Err.toStdString();

    const int large = 60000;
    const int small = 1000;
    QProcess importA;
    QProcess importB;
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    Start(importA, FA, Db({QStringLiteral("importar"), QStringLiteral("movimento"),
                           WriteMovements(QStringLiteral("a.csv"), large, 0)}));
    QThread::msleep(1500);
    // User B names the competence made above, since the one selected in the file's setup is the
    // first, where A's import goes.
    Start(importB, FB, Db({QStringLiteral("--competencia"), second.Out.trimmed(), QStringLiteral("importar"),
                           QStringLiteral("movimento"), WriteMovements(QStringLiteral("b.csv"), small, large)}));
    const auto b = TSafetyKit::Finish(importB, start);
    // B is waited for first, so A still running here proves that B's whole import fell within A's.
    // Waiting for A first would make this check impossible.
    ASSERT_EQ(importA.state(), QProcess::Running) << "user A's import ended before user B's: they never met";
    const auto a = TSafetyKit::Finish(importA, start);
    // Exit code 1 passes only with the message that nothing was changed; any other failure, such
    // as the 2 of a refused opening, fails the test.
    for (const auto *run : {&a, &b})
        EXPECT_TRUE(run->ExitCode == 0 || (run->ExitCode == 1 && run->Err.contains(QStringLiteral("não foi alterado"))))
            << run->ExitCode << ": " << run->Err.toStdString();
    EXPECT_TRUE(a.ExitCode == 0 || b.ExitCode == 0) << "neither import went through";
    const QString count = QStringLiteral("select count(*) from MOVIMENTO where OPERADORACOMPETENCIA_ID = ");
    // Each competence holds all its rows or none: 60000 or 0 for A, 1000 or 0 for B, as that
    // import's own exit code says. A partial count fails.
    EXPECT_EQ(TSafetyKit::Scalar(FWorking, count + FFirstCompetence), a.ExitCode == 0 ? large : 0);
    EXPECT_EQ(TSafetyKit::Scalar(FWorking, count + second.Out.trimmed()), b.ExitCode == 0 ? small : 0);
    EXPECT_EQ(TSafetyKit::Gfix(FWorking).Out, QString());
}

} // namespace
