#include "TSafetyKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A backup onto a disk that fills up fails, says the disk is full and leaves
// nothing in the folder: no backup under the chosen name, no temporary file.
// The disk is a small tmpfs, which only root may mount.
namespace {

TEST(SafetyDiskFull, ABackupThatFillsTheDiskFailsAndLeavesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    const QByteArray where = QFile::encodeName(mountPoint.path());
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=2m") != 0)
        GTEST_SKIP() << "tmpfs could not be mounted here: " << std::strerror(errno);
    struct TUnmount
    {
        QByteArray Where;
        ~TUnmount() { ::umount2(Where.constData(), MNT_DETACH); }
    } unmount{where};

    TSafetyKit kit;
    const QString working = kit.MakeWorkingFile(QStringLiteral("trabalho.rpsd"));
    const auto filled = kit.Cli({QStringLiteral("--db"), working, QStringLiteral("importar"),
                                 QStringLiteral("movimento"), kit.WriteExclusions(QStringLiteral("m.csv"), 20000)});
    ASSERT_EQ(filled.ExitCode, 0) << filled.Err.toStdString();

    // Leave about 64 KiB free: less than any backup of the file.
    {
        struct statvfs disk{};
        ASSERT_EQ(::statvfs(where.constData(), &disk), 0);
        QFile filler(QDir(mountPoint.path()).filePath(QStringLiteral("ocupado")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const qint64 fill = qint64(disk.f_bavail) * qint64(disk.f_frsize) - 64 * 1024;
        ASSERT_EQ(filler.write(QByteArray(fill, 'x')), fill);
    }
    const QString backup = QDir(mountPoint.path()).filePath(QStringLiteral("copia.rpsk"));
    const auto run = kit.Cli({QStringLiteral("--db"), working, QStringLiteral("backup"), backup});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("O disco está cheio"))) << run.Err.toStdString();
    EXPECT_EQ(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"ocupado"}));
    // The working file goes on as before.
    EXPECT_EQ(TSafetyKit::Movements(working), 20000);
}

} // namespace
