/*
 * Replaces a file by way of a temporary one beside it. The caller writes to Device(), then calls
 * Finish() and then Commit(), in that order, since Commit() itself syncs only the folder and not
 * the data. FCommitted records whether the rename took place and decides in the destructor whether
 * the temporary file is removed.
 */
#include "TMVSafeFileWriter.h"

#include "EMVException.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString Quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes the rename itself durable: the folder entry reaches the disk.
void SyncFolder(const QString &folder)
{
    // Best effort: the rename has already happened, so a folder that cannot be opened is not
    // reported as an error.
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

constexpr qint64 WritebackStep = 8 * 1024 * 1024;

} // namespace

qint64 TMVSafeFileWriter::TStreamingFile::writeData(const char *data, qint64 length)
{
    const qint64 written = QTemporaryFile::writeData(data, length);
    if (written <= 0)
        return written;
    FWritten += written;
#ifdef Q_OS_LINUX
    // At 8 MiB written, writeback of 0 to 8 starts and nothing is waited for; at 16 MiB, 8 to 16
    // starts and 0 to 8 is waited for. The offsets hold only for bytes written in sequence from
    // the start. Results are ignored here, as the fsync in Finish() is what counts.
    if (FWritten - FFlushedUpTo >= WritebackStep) {
        // Start the writeback of what came since the last step, then wait
        // for the step before it: the disk works while the next bytes are made.
        ::sync_file_range(handle(), FFlushedUpTo, FWritten - FFlushedUpTo, SYNC_FILE_RANGE_WRITE);
        // Skipped on the first step, where the length would be 0, which sync_file_range takes as
        // "to the end of the file".
        if (FFlushedUpTo > FWaitedUpTo)
            ::sync_file_range(handle(), FWaitedUpTo, FFlushedUpTo - FWaitedUpTo,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        FWaitedUpTo = FFlushedUpTo;
        FFlushedUpTo = FWritten;
    }
#endif
    return written;
}

TMVSafeFileWriter::TMVSafeFileWriter(const QString &targetFile)
    : FTargetFile(QFileInfo(targetFile).absoluteFilePath()),
      FTemporary(FTargetFile + QStringLiteral(".XXXXXX.tmp"))
{
    FTemporary.setAutoRemove(true);
    if (!FTemporary.open())
        throw EMVFileError(QStringLiteral("Não foi possível criar um arquivo temporário na pasta %1: %2")
                               .arg(Quoted(QFileInfo(FTargetFile).absolutePath()), FTemporary.errorString()));
    // Kept apart because Commit() and the destructor need the name after the file is closed.
    FTemporaryName = FTemporary.fileName();
}

TMVSafeFileWriter::~TMVSafeFileWriter()
{
    // After the rename the temporary name no longer belongs to this writer, so nothing may be
    // removed under it.
    if (FCommitted)
        FTemporary.setAutoRemove(false);
    FTemporary.close();
    if (!FCommitted)
        QFile::remove(FTemporaryName);
}

void TMVSafeFileWriter::Finish()
{
    // Qt's own buffer must reach the system first; fsync cannot see bytes still held there.
    if (!FTemporary.flush())
        throw EMVFileError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                               .arg(Quoted(FTargetFile), FTemporary.errorString()));
    if (::fsync(FTemporary.handle()) != 0)
        throw EMVFileError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                               .arg(Quoted(FTargetFile), SystemError()));
    FTemporary.close();
    // A replaced file keeps the access rights it had; a new one stays private
    // to its owner (it holds the whole working set).
    if (QFileInfo::exists(FTargetFile))
        FTemporary.setPermissions(QFileInfo(FTargetFile).permissions());
}

void TMVSafeFileWriter::Commit()
{
    if (std::rename(QFile::encodeName(FTemporaryName).constData(),
                    QFile::encodeName(FTargetFile).constData()) != 0)
        throw EMVFileError(QStringLiteral("Não foi possível substituir o arquivo %1: %2")
                               .arg(Quoted(FTargetFile), SystemError()));
    // Set right after the rename, before the folder sync, so the destructor sees the true state.
    FCommitted = true;
    SyncFolder(QFileInfo(FTargetFile).absolutePath());
}
