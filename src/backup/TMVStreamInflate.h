#pragma once

#include <QIODevice>
#include <QtGlobal>
#include <functional>

// Inflates one whole zlib stream (RFC 1950, any level) held in memory into a
// device, through a large output buffer. The stream must be complete, carry a
// matching Adler-32 and be followed by nothing: a backup is exactly one stream.
class TMVStreamInflate
{
public:
    // Called after each output buffer is written with the number of input
    // bytes consumed so far; it may throw to stop the work.
    using TProgress = std::function<void(qint64 bytesConsumed)>;

    static constexpr qsizetype DefaultBufferSize = 4 * 1024 * 1024;

    explicit TMVStreamInflate(qsizetype bufferSize = DefaultBufferSize);

    // Throws EZDecompressionError for anything that is not one valid stream,
    // EMVFileError when sink refuses bytes, and whatever progress throws.
    void Inflate(const char *data, qint64 size, QIODevice &sink, const TProgress &progress = {}) const;

private:
    qsizetype FBufferSize;
};
