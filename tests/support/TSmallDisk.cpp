/*
 * Mounts a tmpfs of a chosen size on a temporary folder so that a test can really run out of
 * space. The constructor either mounts it or leaves the reason in FSkipReason; FillLeaving then
 * writes a filler file until only the wanted rest is free.
 */
#include "TSmallDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

TSmallDisk::TSmallDisk(qint64 sizeBytes)
{
    if (!FFolder.isValid()) {
        FSkipReason = QStringLiteral("no temporary folder for the mount point");
        return;
    }
    if (::geteuid() != 0) {
        FSkipReason = QStringLiteral("mounting a small tmpfs needs root; run the tests as root to cover a full disk");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(sizeBytes) + ",mode=0777";
    if (::mount("tmpfs", QFile::encodeName(FFolder.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        FSkipReason = QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    FMounted = true;
}

TSmallDisk::~TSmallDisk()
{
    // MNT_DETACH takes the mount away from the folder even while files on it are still open.
    if (FMounted)
        ::umount2(QFile::encodeName(FFolder.path()).constData(), MNT_DETACH);
}

qint64 TSmallDisk::FreeBytes() const
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(FFolder.path()).constData(), &info) != 0)
        return -1;
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

bool TSmallDisk::FillLeaving(qint64 leave)
{
    const qint64 take = FreeBytes() - leave;
    // Already at or below the target, so nothing is written; a failed FreeBytes (-1) also lands
    // here and gives false.
    if (take <= 0)
        return FreeBytes() >= 0;
    QFile filler(FilePath(QStringLiteral(".enchimento")));
    // Append lets a later call add to the filler; truncating it would free the space again.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray block(64 * 1024, '\0');
    for (qint64 left = take; left > 0;) {
        // 100000 bytes go out as 65536 and then 34464.
        const qint64 piece = qMin<qint64>(left, block.size());
        if (filler.write(block.constData(), piece) != piece)
            return false;
        left -= piece;
    }
    // QFile buffers writes, so the free space is measured only after the flush.
    return filler.flush() && FreeBytes() <= leave;
}
