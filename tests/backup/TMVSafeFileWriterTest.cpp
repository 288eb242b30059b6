/*
 * Checks on the real file system how the safe writer replaces a target and cleans up after
 * interrupted writers. Write takes the normal path: construct on the target, write to the device,
 * Finish, then Commit. The tests then look at the result from outside, through the mode bits, the
 * content and the list of names in the folder.
 */
#include "BackupTestFiles.h"
#include "TMVSafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace BackupTestFiles;

// What the writer of backups and restored files leaves behind and how: the
// access rights of a new file, a target reached through a symbolic link, and
// the leftovers of writers killed half-way.
namespace {

// The mask drops the file type and keeps the permission, set-ID and sticky bits. If stat fails,
// the zeroed struct gives 0, which matches none of the expected modes.
mode_t Mode(const QString &path)
{
    struct stat info{};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// A failed ASSERT leaves this helper before Finish and Commit, so a short write is not committed;
// the calling test goes on to its own checks.
void Write(const QString &target, const QByteArray &bytes)
{
    TMVSafeFileWriter writer(target);
    ASSERT_EQ(writer.Device().write(bytes), bytes.size());
    writer.Finish();
    writer.Commit();
}

TEST(TMVSafeFileWriter, ANewFileIsTheUsersAloneUnlessItsFolderIsSharedByAGroup)
{
    QTemporaryDir root;
    const QString plain = root.filePath(QStringLiteral("pessoal"));
    const QString shared = root.filePath(QStringLiteral("escritorio"));
    ASSERT_TRUE(QDir().mkpath(plain));
    ASSERT_TRUE(QDir().mkpath(shared));
    // chmod sets the set-group-ID bit and full group access exactly, whereas the mode mkpath gives
    // depends on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 02770), 0);
    const QString kept = QDir(plain).filePath(QStringLiteral("antigo.rpsk"));
    WriteFile(kept, "old");
    // 0640 differs from both 0600 and 0660, so the third case cannot pass by getting the rights of
    // a new file.
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);

    const struct
    {
        QString Target;
        mode_t Mode;
    } cases[] = {
        {QDir(plain).filePath(QStringLiteral("novo.rpsk")), 0600},
        {QDir(shared).filePath(QStringLiteral("novo.rpsk")), 0660},
        {kept, 0640}, // a replaced file keeps its rights
    };
    for (const auto &c : cases) {
        Write(c.Target, "conteudo");
        EXPECT_EQ(Mode(c.Target), c.Mode) << c.Target.toStdString();
        EXPECT_EQ(ReadFile(c.Target), QByteArray("conteudo"));
    }
}

TEST(TMVSafeFileWriter, ATargetThatIsASymbolicLinkGetsTheContentAndStaysALink)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("dados")));
    const QString real = root.filePath(QStringLiteral("dados/trabalho.rpsd"));
    const QString link = root.filePath(QStringLiteral("atalho.rpsd"));
    WriteFile(real, "antes");
    ASSERT_TRUE(QFile::link(real, link));

    Write(link, "depois");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(real), QByteArray("depois"));
    // Neither folder may keep a temporary file after Commit. The expected list holds files alone
    // and leaves out the subfolder dados.
    EXPECT_EQ(FolderEntries(root.path()), QStringList({"atalho.rpsd"}));
    EXPECT_EQ(FolderEntries(root.filePath(QStringLiteral("dados"))), QStringList({"trabalho.rpsd"}));
}

TEST(TMVSafeFileWriter, LeftoversAreOnlyTheBackupAndRestoreFilesNoWriterHolds)
{
    QTemporaryDir root;
    const QString folder = root.path();
    const QStringList files = {
        QStringLiteral("copia.rpsk.AbC123.tmp"),    // a backup killed half-way
        QStringLiteral("trabalho.rpsd.xYz789.tmp"), // a restore killed half-way
        QStringLiteral("COPIA.RPSK.q1w2e3.tmp"),
        QStringLiteral("notas.txt.AbC123.tmp"),     // someone else's
        QStringLiteral("copia.rpsk.curto.tmp"),     // not the writer's naming
        QStringLiteral("copia.rpsk"),
    };
    for (const QString &name : files)
        WriteFile(QDir(folder).filePath(name), "x");
    // This writer has to stay in scope during RemoveLeftovers: its temporary file lies in the same
    // folder and must survive because it is still held.
    TMVSafeFileWriter alive(QDir(folder).filePath(QStringLiteral("outra.rpsk")));
    const QString aliveName = QFileInfo(alive.TemporaryFileName()).fileName();

    // The three are the first three names, so both extensions count and their case does not
    // matter. "curto" has five characters where the accepted names have six.
    EXPECT_EQ(TMVSafeFileWriter::RemoveLeftovers(folder), 3);
    QStringList expected = {QStringLiteral("copia.rpsk"), QStringLiteral("copia.rpsk.curto.tmp"),
                            QStringLiteral("notas.txt.AbC123.tmp"), aliveName};
    // Sorting keeps the comparison independent of the temporary name the writer chose.
    expected.sort();
    EXPECT_EQ(FolderEntries(folder), expected);
}

} // namespace
