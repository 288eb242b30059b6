#pragma once

#include <QString>
#include <QTemporaryFile>

// Writes a file so that its old content survives every failure: the bytes go
// to a temporary file in the target's folder (same file system, so the final
// rename is atomic); Finish() flushes it to the disk; Commit() puts it in the
// target's place in one rename. Until Commit() succeeds the target is never
// opened, and the temporary file is removed when the writer is destroyed.
// A process killed half-way leaves the target intact and at most a
// "<name>.XXXXXX.tmp" file beside it, which RemoveLeftovers takes away once
// no writer holds it (each writer holds a lock on its file while it lives).
// A target that is a symbolic link is followed: its target is replaced and
// the link stays.
//
// Every write, the flush, the sync and the close are checked: a short write
// (a full disk) is never taken for a whole one. The messages of the
// failures are Portuguese and name the cause (MVSystemError), a full disk
// as a full disk.
class TMVSafeFileWriter
{
    // The temporary file hands its pages to the disk while it is written, a
    // few MiB behind the writes, so that the final sync has little left to do.
    // It also keeps the system's error number of the last failed write, which
    // QFile turns into a text of the machine's language (or loses, for a
    // short write).
    class TStreamingFile : public QTemporaryFile
    {
    public:
        using QTemporaryFile::QTemporaryFile;
        int LastErrorNumber() const { return FLastErrorNumber; }

    protected:
        qint64 writeData(const char *data, qint64 length) override;

    private:
        qint64 FWritten = 0;
        qint64 FFlushedUpTo = 0;
        qint64 FWaitedUpTo = 0;
        int FLastErrorNumber = 0;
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

    // Writes every byte or throws EMVFileError with the cause.
    void Write(const char *data, qint64 size);
    void Write(const QByteArray &bytes) { Write(bytes.constData(), bytes.size()); }

    // Flushes and syncs the written bytes and closes the temporary file.
    void Finish();
    // Renames the finished temporary file over the target and syncs the folder.
    void Commit();
    // Gives the finished temporary file the target's name only when no file
    // has that name, in one step that another process cannot slip into:
    // false, with the temporary file kept, when the name is taken.
    bool CommitNew();
    // Commit()/CommitNew() succeeded: the file carries the target's name.
    bool Committed() const { return FCommitted; }
    // Takes a committed file back under its temporary name (a set of files
    // that could not be given its names as a whole); false when the name no
    // longer holds this writer's file.
    bool Withdraw();
    // The name Commit() and CommitNew() give the file; it may change until
    // then, within the same folder.
    void SetTargetFileName(const QString &targetFile);

    // A target that does not exist yet is created with the mode of an
    // ordinary new file (0666 less the process's umask) instead of for its
    // owner alone. Call before Finish().
    void SetNewFileModeFromUmask() { FModeFromUmask = true; }

    // The cause of the last failure of the temporary file, in Portuguese.
    QString FailureText() const;

    // Removes from the folder the temporary files of backups and restores
    // ("*.rpsk.XXXXXX.tmp", "*.rpsd.XXXXXX.tmp") that belong to this user
    // and that no writer holds: what a process killed half-way left. Returns
    // how many went.
    static int RemoveLeftovers(const QString &folder);

private:
    [[noreturn]] void RaiseWriteError(int errorNumber) const;

    QString FTargetFile;
    QString FTemporaryName;
    TStreamingFile FTemporary;
    bool FCommitted = false;
    bool FModeFromUmask = false;
};
