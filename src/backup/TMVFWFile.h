#pragma once

#include "TSubject.h"

#include <QString>
#include <functional>

// The file operations of the backup: a whole file compressed as one zlib
// stream (RFC 1950, level 9, nothing else in the file) and back.
//
// Both write through a temporary file beside the target, so a failure, a
// cancel or a full disk leaves the target exactly as it was and nothing else
// behind. Progress goes to the observers (Max/Position in KiB of the source);
// a cancel stops at the next block with EMVCanceled.
class TMVFWFile : public TSubject
{
public:
    // Runs with the finished, synced temporary file just before it replaces
    // the target. Throwing keeps the target untouched; the exception passes on
    // as it is.
    using TBeforeReplace = std::function<void(const QString &temporaryFile)>;
    // May change the source's bytes before they are compressed: it gets a
    // private copy in memory, never the file itself. Throwing stops the zip.
    using TPrepareSource = std::function<void(char *data, qint64 size)>;

    // Compresses fileSource (as prepare leaves it) into fileTarget on every
    // core; the stream written to the file is inflated as it goes
    // (TMVStreamVerifier): the target is put in place only when the whole
    // stream inflates to exactly those bytes and the file is synced.
    void Zip(const QString &fileSource, const QString &fileTarget, const TPrepareSource &prepare = {});
    // Inflates fileSource into fileTarget.
    void UnZip(const QString &fileSource, const QString &fileTarget,
               const TBeforeReplace &beforeReplace = {});

    // One-shot forms without observers.
    static void FileZip(const QString &FileSource, const QString &FileTarget);
    static void FileUnZip(const QString &FileSource, const QString &FileTarget);

    // The quoted, native form of a path used in every message of the backup.
    static QString Quoted(const QString &path);

private:
    void CheckFiles(const QString &fileSource, const QString &fileTarget) const;
    void StartProgress(qint64 totalBytes, const QString &text);
    void ReportProgress(qint64 bytesDone);
};
