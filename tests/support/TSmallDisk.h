#pragma once

#include <QString>
#include <QTemporaryDir>

// A real, small file system for the tests of a full disk: a tmpfs of the
// given size mounted on a temporary folder, unmounted when the object goes.
// Mounting needs root (or CAP_SYS_ADMIN); without it IsMounted() is false
// and SkipReason() says why, for GTEST_SKIP().
class TSmallDisk
{
public:
    explicit TSmallDisk(qint64 sizeBytes);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk &) = delete;
    TSmallDisk &operator=(const TSmallDisk &) = delete;

    bool IsMounted() const { return FMounted; }
    QString SkipReason() const { return FSkipReason; }
    QString Path() const { return FFolder.path(); }
    QString FilePath(const QString &name) const { return FFolder.filePath(name); }

    qint64 FreeBytes() const;
    // Takes the free space with a filler file until at most `leave` bytes
    // are free; false when that cannot be done.
    bool FillLeaving(qint64 leave);

private:
    QTemporaryDir FFolder;
    bool FMounted = false;
    QString FSkipReason;
};
