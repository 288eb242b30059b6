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
    QTemporaryFile FTemporary;
    bool FCommitted = false;
};
