#pragma once

#include <QIODevice>
#include <QtGlobal>
#include <functional>

// Compresses a byte range into one standard zlib stream (RFC 1950, level 9)
// on every core. The input is cut into blocks; each block is deflated on its
// own as raw deflate primed with the last 32 KiB before it, the non-final
// blocks end on a sync flush (byte boundary, no final bit) and the last one
// on Z_FINISH, so that the blocks laid end to end are one valid deflate
// stream. The header is 78 DA and the trailer the Adler-32 of the whole input,
// joined from the blocks' checksums. Any zlib inflates the result.
class TMVParallelDeflate
{
public:
    // Called on the calling thread after each block is written, with the
    // number of input bytes done so far; it may throw to stop the work.
    using TProgress = std::function<void(qint64 bytesDone)>;

    static constexpr qsizetype DefaultBlockSize = 128 * 1024;

    // workers <= 0 means one per core.
    explicit TMVParallelDeflate(int workers = 0, qsizetype blockSize = DefaultBlockSize);

    // Writes the stream of [data, data + size) to sink. Throws
    // EZCompressionError when zlib fails, EMVFileError when sink refuses
    // bytes, and whatever progress throws. Worker threads are stopped and
    // joined before it returns or throws.
    void Compress(const char *data, qint64 size, QIODevice &sink, const TProgress &progress = {}) const;

    int Workers() const { return FWorkers; }
    qsizetype BlockSize() const { return FBlockSize; }

private:
    int FWorkers;
    qsizetype FBlockSize;
};
