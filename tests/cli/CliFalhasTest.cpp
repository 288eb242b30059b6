/*
 * Damages a working file and fills a small disk, then checks that the command line ends with 2 and
 * explains the cause in words a user can follow. Both tests pass their result to ExpectPlain,
 * which looks for leaked technical names. The full disk is a real mount, held by SmallDisk for the
 * length of the test, and the test is skipped where mounting is not possible.
 */
#include "TCliRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

// Failures of the engine and of the disk, provoked for real, reach the user
// of the command line as a Portuguese cause with the technical text below
// it: no class name, no statement.
namespace {

void ExpectPlain(const TCliRunner::TResult &result)
{
    // The comparison is case-sensitive, hence both spellings of the SQL keyword.
    for (const char *raw : {"EDatabaseError", "EFileError", "EFCreateError", "Exception", "select ", "SELECT "})
        EXPECT_FALSE(result.Err.contains(QString::fromLatin1(raw))) << raw << " in: " << result.Err.toStdString();
}

TEST(CliFalhas, ADamagedWorkingFileIsCalledDamaged)
{
    TCliRunner cli;
    const QString path = cli.FilePath(QStringLiteral("cortado.rpsd"));
    ASSERT_EQ(cli.Run({QStringLiteral("criar-banco"), path}).ExitCode, 0);
    // Cuts the file short: a new one is larger than 512 KiB, or 524288 bytes, so 100000 bytes keep
    // its start and lose the rest.
    ASSERT_TRUE(QFile(path).resize(100000));

    const auto result = cli.Run({QStringLiteral("--db"), path, QStringLiteral("validar")});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Não foi possível abrir o Banco de Dados"))) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("O arquivo está danificado ou não é um banco de dados do MERIDOV LUMO.")))
        << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Detalhes: "))) << result.Err.toStdString();
    ExpectPlain(result);
}

// A small disk: a tmpfs of 512 KiB, smaller than a new working file.
class SmallDisk
{
public:
    SmallDisk()
    {
        if (geteuid() != 0) {
            FWhyNot = QStringLiteral("mounting a small disk needs the administrator");
            return;
        }
        // QProcess::execute gives a negative code when the program cannot start or crashes, so a
        // missing mount command also ends as a reason to skip.
        const int code = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                                    QStringLiteral("-o"), QStringLiteral("size=512k"),
                                                                    QStringLiteral("tmpfs"), FDir.path()});
        if (code != 0)
            FWhyNot = QStringLiteral("mount of a tmpfs refused here (exit %1)").arg(code);
        else
            FMounted = true;
    }
    // The destructor body runs before the members are destroyed, so the disk is unmounted before
    // QTemporaryDir removes the folder beneath it.
    ~SmallDisk()
    {
        if (FMounted)
            QProcess::execute(QStringLiteral("umount"), {FDir.path()});
    }
    QString WhyNot() const { return FWhyNot; }
    QString Path(const QString &name) const { return QDir(FDir.path()).filePath(name); }

private:
    QTemporaryDir FDir;
    bool FMounted = false;
    QString FWhyNot;
};

TEST(CliFalhas, ANewWorkingFileOnAFullDiskSaysTheDiskIsFull)
{
    SmallDisk disk;
    if (!disk.WhyNot().isEmpty())
        GTEST_SKIP() << disk.WhyNot().toStdString();
    TCliRunner cli;
    const QString path = disk.Path(QStringLiteral("novo.rpsd"));
    const auto result = cli.Run({QStringLiteral("criar-banco"), path});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.startsWith(QStringLiteral("Não foi possível criar o Banco de Dados"))) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("O disco está cheio"))) << result.Err.toStdString();
    ExpectPlain(result);
    // Checked while disk is still in scope, since the path disappears with the mount.
    EXPECT_FALSE(QFile::exists(path)) << "nothing half-written is left";
}

} // namespace
