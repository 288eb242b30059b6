#include "TMVSafeFileWriter.h"

#include "EMVException.h"
#include "MVFileMode.h"
#include "MVSystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QString WriteFailure(const QString &target, const QString &cause)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1.\r\n%2").arg(Quoted(target), cause);
}

// Makes the rename itself durable: the folder entry reaches the disk.
void SyncFolder(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// rename() that never replaces an existing name: 0, or -1 with errno (EEXIST
// when the name is taken). File systems without the kernel's flag get a hard
// link instead, and those without hard links a check followed by a rename.
int RenameNoReplace(const QByteArray &source, const QByteArray &target)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
#endif
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return -1;
    if (::access(target.constData(), F_OK) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(source.constData(), target.constData());
}

constexpr qint64 WritebackStep = 8 * 1024 * 1024;

// The file a name stands for: a symbolic link is followed to its target, so
// the new content replaces the target and the link stays.
QString Resolved(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return info.absoluteFilePath();
}

// A lock of the open file description on one byte far beyond the file's
// end says "a writer lives". Not flock(): the engine takes flock() locks on
// a database file, and the restore opens its temporary file as a database.
// Apart from the bytes the data layer locks on database files
// (TMVFWDBFileLock), which the restore's check takes on this file too.
constexpr off_t AliveByte = (off_t(1) << 62) + 4096;

bool MarkAlive(int fd, short type)
{
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = AliveByte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace

qint64 TMVSafeFileWriter::TStreamingFile::writeData(const char *data, qint64 length)
{
    // QFile hands a short write (the disk filled up half-way) back as a
    // smaller count without an error: the rest is written again, so that a
    // full disk shows as the failure it is, with its error number.
    qint64 done = 0;
    while (done < length) {
        errno = 0;
        const qint64 written = QTemporaryFile::writeData(data + done, length - done);
        if (written <= 0) {
            FLastErrorNumber = errno != 0 ? errno : EIO;
            return -1;
        }
        done += written;
    }
    FWritten += done;
#ifdef Q_OS_LINUX
    if (FWritten - FFlushedUpTo >= WritebackStep) {
        // Start the writeback of what came since the last step, then wait
        // for the step before it: the disk works while the next bytes are made.
        ::sync_file_range(handle(), FFlushedUpTo, FWritten - FFlushedUpTo, SYNC_FILE_RANGE_WRITE);
        if (FFlushedUpTo > FWaitedUpTo)
            ::sync_file_range(handle(), FWaitedUpTo, FFlushedUpTo - FWaitedUpTo,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        FWaitedUpTo = FFlushedUpTo;
        FFlushedUpTo = FWritten;
    }
#endif
    return done;
}

TMVSafeFileWriter::TMVSafeFileWriter(const QString &targetFile)
    : FTargetFile(Resolved(targetFile)), FTemporary(FTargetFile + QStringLiteral(".XXXXXX.tmp"))
{
    FTemporary.setAutoRemove(true);
    errno = 0;
    if (!FTemporary.open()) {
        const QString cause = errno != 0 ? MVSystemError::Text(errno) : FTemporary.errorString();
        throw EMVFileError(QStringLiteral("Não foi possível criar o arquivo %1.\r\n%2").arg(Quoted(FTargetFile), cause));
    }
    FTemporaryName = FTemporary.fileName();
    // Held while this writer lives: a later RemoveLeftovers in the folder
    // leaves the file alone.
    MarkAlive(FTemporary.handle(), F_WRLCK);
}

TMVSafeFileWriter::~TMVSafeFileWriter()
{
    if (FCommitted)
        FTemporary.setAutoRemove(false);
    FTemporary.close();
    if (!FCommitted)
        QFile::remove(FTemporaryName);
}

QString TMVSafeFileWriter::FailureText() const
{
    if (FTemporary.LastErrorNumber() != 0)
        return MVSystemError::Text(FTemporary.LastErrorNumber());
    return FTemporary.errorString();
}

void TMVSafeFileWriter::RaiseWriteError(int errorNumber) const
{
    throw EMVFileError(WriteFailure(FTargetFile, errorNumber != 0 ? MVSystemError::Text(errorNumber)
                                                                  : FailureText()));
}

void TMVSafeFileWriter::Write(const char *data, qint64 size)
{
    if (size > 0 && FTemporary.write(data, size) != size)
        RaiseWriteError(FTemporary.LastErrorNumber());
}

void TMVSafeFileWriter::Finish()
{
    errno = 0;
    if (!FTemporary.flush())
        RaiseWriteError(FTemporary.LastErrorNumber() != 0 ? FTemporary.LastErrorNumber() : errno);
    // The sync is where a file system that delays its writes (network
    // folders, some full disks) reports that the bytes did not fit.
    if (::fsync(FTemporary.handle()) != 0)
        RaiseWriteError(errno);
    // A replaced file keeps the access rights it had; a new one gets those
    // of a working set's file in its folder (MVFileMode), or those of an
    // ordinary new file when asked (settings).
    bool rights = true;
    if (QFileInfo::exists(FTargetFile)) {
        rights = FTemporary.setPermissions(QFileInfo(FTargetFile).permissions());
    } else if (FModeFromUmask) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        rights = ::fchmod(FTemporary.handle(), 0666 & ~mask) == 0;
    } else {
        rights = MVFileMode::Aplicar(FTemporary, QFileInfo(FTargetFile).absolutePath());
    }
    if (!rights)
        throw EMVFileError(QStringLiteral("Não foi possível definir as permissões do arquivo %1.\r\n%2")
                               .arg(Quoted(FTargetFile), FTemporary.errorString()));
    // QFile::close() reports nothing; the descriptor's close is checked on
    // its own and the QFile is then told that it is closed.
    const int descriptor = ::dup(FTemporary.handle());
    FTemporary.close();
    if (descriptor >= 0 && ::close(descriptor) != 0)
        RaiseWriteError(errno);
}

void TMVSafeFileWriter::Commit()
{
    if (std::rename(QFile::encodeName(FTemporaryName).constData(),
                    QFile::encodeName(FTargetFile).constData()) != 0)
        throw EMVFileError(QStringLiteral("Não foi possível substituir o arquivo %1.\r\n%2")
                               .arg(Quoted(FTargetFile), MVSystemError::Text(errno)));
    FCommitted = true;
    SyncFolder(QFileInfo(FTargetFile).absolutePath());
}

bool TMVSafeFileWriter::CommitNew()
{
    if (RenameNoReplace(QFile::encodeName(FTemporaryName), QFile::encodeName(FTargetFile)) != 0) {
        if (errno == EEXIST)
            return false;
        throw EMVFileError(QStringLiteral("Não foi possível gravar o arquivo %1.\r\n%2")
                               .arg(Quoted(FTargetFile), MVSystemError::Text(errno)));
    }
    FCommitted = true;
    SyncFolder(QFileInfo(FTargetFile).absolutePath());
    return true;
}

bool TMVSafeFileWriter::Withdraw()
{
    if (!FCommitted)
        return true;
    if (RenameNoReplace(QFile::encodeName(FTargetFile), QFile::encodeName(FTemporaryName)) != 0)
        return false;
    FCommitted = false;
    return true;
}

void TMVSafeFileWriter::SetTargetFileName(const QString &targetFile)
{
    FTargetFile = QFileInfo(targetFile).absoluteFilePath();
}

int TMVSafeFileWriter::RemoveLeftovers(const QString &folder)
{
    // "<name>.rpsk.XXXXXX.tmp" of a backup, "<name>.rpsd.XXXXXX.tmp" of a
    // restore: what this writer names its files for those two.
    static const QRegularExpression own(QStringLiteral("^.+\\.(rpsk|rpsd)\\.[A-Za-z0-9]{6}\\.tmp$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    int removed = 0;
    for (const QString &name : dir.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)) {
        if (!own.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.absoluteFilePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat opened{};
        struct stat named{};
        // Only a regular file of this user, that no living writer holds, and
        // that is still the file under that name.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
            && MarkAlive(fd, F_RDLCK) && ::lstat(path.constData(), &named) == 0
            && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}
