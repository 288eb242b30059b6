#pragma once

#include <QIODevice>
#include <QtGlobal>
#include <functional>

// Inflates one whole zlib stream (RFC 1950, any level) held in memory into a
// device. The inflate runs on the calling thread while a second thread takes
// the filled buffers, adds them to the Adler-32 and writes them, so that the
// checksum and the copy into the file do not wait on each other. The stream
// must be complete, carry a matching Adler-32 and be followed by nothing: a
// backup is exactly one stream.
class TMVStreamInflate
{
public:
    // Called on the calling thread after each buffer with the number of input
    // bytes consumed so far; it may throw to stop the work.
    using TProgress = std::function<void(qint64 bytesConsumed)>;

    static constexpr qsizetype DefaultBufferSize = 1024 * 1024;

    explicit TMVStreamInflate(qsizetype bufferSize = DefaultBufferSize);

    // Throws EZDecompressionError for anything that is not one valid stream,
    // EMVFileError when sink refuses bytes, and whatever progress throws. The
    // writing thread has ended before it returns or throws.
    void Inflate(const char *data, qint64 size, QIODevice &sink, const TProgress &progress = {}) const;

private:
    qsizetype FBufferSize;
};
