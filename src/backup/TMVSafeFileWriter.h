#pragma once

#include <QString>
#include <QTemporaryFile>

// Writes a file so that its old content survives every failure: the bytes go
// to a temporary file in the target's folder (same file system, so the final
// rename is atomic); Finish() flushes it to the disk; Commit() puts it in the
// target's place in one rename. Until Commit() succeeds the target is never
// opened, and the temporary file is removed when the writer is destroyed.
// A process killed half-way leaves the target intact and at most a
// "<name>.XXXXXX.tmp" file beside it.
class TMVSafeFileWriter
{
    // The temporary file hands its pages to the disk while it is written, a
    // few MiB behind the writes, so that the final sync has little left to do.
    class TStreamingFile : public QTemporaryFile
    {
    public:
        using QTemporaryFile::QTemporaryFile;

    protected:
        qint64 writeData(const char *data, qint64 length) override;

    private:
        qint64 FWritten = 0;
        qint64 FFlushedUpTo = 0;
        qint64 FWaitedUpTo = 0;
    };

public:
    // Throws EMVFileError when the temporary file cannot be created.
    explicit TMVSafeFileWriter(const QString &targetFile);
    ~TMVSafeFileWriter();
    TMVSafeFileWriter(const TMVSafeFileWriter &) = delete;
    TMVSafeFileWriter &operator=(const TMVSafeFileWriter &) = delete;

    QIODevice &Device() { return FTemporary; }
    QString TemporaryFileName() const { return FTemporaryName; }
    QString TargetFileName() const { return FTargetFile; }

    // Flushes and syncs the written bytes and closes the temporary file.
    void Finish();
    // Renames the finished temporary file over the target and syncs the folder.
    void Commit();

private:
    QString FTargetFile;
    QString FTemporaryName;
    TStreamingFile FTemporary;
    bool FCommitted = false;
};
