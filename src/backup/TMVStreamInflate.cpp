/*
 * Checks the two header bytes by hand, inflates the raw deflate data after them and compares the
 * trailer with the checksum from the writer thread. Inflate borrows a buffer from the writer, lets
 * zlib fill it and queues it, until zlib reports the end of the stream. The position where zlib
 * stopped then tells whether exactly the four trailer bytes remain.
 */
#include "TMVStreamInflate.h"

#include "EZlibError.h"
#include "TMVInflateWriter.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 HeaderSize = 2;
constexpr qint64 TrailerSize = 4;

// Owns a raw inflate state for exactly the time of one Inflate call.
class TInflateState
{
public:
    TInflateState()
    {
        // Raw mode: zlib neither expects a header nor computes the Adler-32, which the writer
        // thread does instead.
        if (inflateInit2(&FStream, -MAX_WBITS) != Z_OK)
            throw EZDecompressionError(QStringLiteral("Memória insuficiente para descompactar."));
    }
    ~TInflateState() { inflateEnd(&FStream); }
    TInflateState(const TInflateState &) = delete;
    TInflateState &operator=(const TInflateState &) = delete;

    z_stream &Stream() { return FStream; }

private:
    z_stream FStream{};
};

QString NotZlib(const char *detail)
{
    return QStringLiteral("O conteúdo não é um fluxo zlib válido (%1).").arg(QString::fromLatin1(detail));
}

QString Truncated()
{
    return QStringLiteral("O arquivo terminou antes do fim do fluxo zlib: está incompleto.");
}

// The two header bytes of RFC 1950: deflate, a window of at most 32 KiB,
// the check bits right and no preset dictionary.
void CheckHeader(const char *data, qint64 size)
{
    // Empty input is reported as incomplete, a single byte as a bad header.
    if (size < HeaderSize)
        throw EZDecompressionError(size == 0 ? Truncated() : NotZlib("incorrect header check"));
    const unsigned cmf = static_cast<unsigned char>(data[0]);
    const unsigned flg = static_cast<unsigned char>(data[1]);
    // The two bytes, read as one big-endian number, must be a multiple of 31: 78 DA gives 120 *
    // 256 + 218 = 30938 = 31 * 998.
    if ((cmf * 256 + flg) % 31 != 0)
        throw EZDecompressionError(NotZlib("incorrect header check"));
    if ((cmf & 0x0F) != Z_DEFLATED)
        throw EZDecompressionError(NotZlib("unknown compression method"));
    // The window is 2 to the power of this value plus 8, so 7 means 32 KiB, the largest allowed.
    if ((cmf >> 4) > 7)
        throw EZDecompressionError(NotZlib("invalid window size"));
    if (flg & 0x20)
        throw EZDecompressionError(QStringLiteral("O fluxo zlib pede um dicionário desconhecido."));
}

unsigned long StoredAdler(const char *trailer)
{
    // Goes through unsigned char because plain char may be signed, and a byte such as 0xDA would
    // then spread ones over the higher bits.
    const auto byte = [trailer](int i) { return static_cast<unsigned long>(static_cast<unsigned char>(trailer[i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

QString DescribeFailure(int result, const z_stream &stream)
{
    switch (result) {
    case Z_DATA_ERROR:
        return NotZlib(stream.msg ? stream.msg : "invalid data");
    case Z_MEM_ERROR:
        return QStringLiteral("Memória insuficiente para descompactar.");
    default:
        return QStringLiteral("Falha do descompactador (%1).")
            .arg(QString::fromLatin1(stream.msg ? stream.msg : zError(result)));
    }
}

} // namespace

TMVStreamInflate::TMVStreamInflate(qsizetype bufferSize)
    : FBufferSize(std::max<qsizetype>(bufferSize, 64 * 1024))
{
}

void TMVStreamInflate::Inflate(const char *data, qint64 size, QIODevice &sink, const TProgress &progress) const
{
    CheckHeader(data, size);
    TInflateState state;
    z_stream &stream = state.Stream();
    // If anything below throws, its destructor joins the thread, so the sink is no longer in use
    // when the caller gets the exception.
    TMVInflateWriter writer(sink, FBufferSize);
    // avail_in is only a uInt, so larger input goes in by portions: with a 32-bit uInt, 5 GiB are
    // fed as 4 GiB - 1 and then 1 GiB + 1 bytes.
    constexpr qint64 MaxFeed = std::numeric_limits<uInt>::max();
    qint64 fed = HeaderSize;
    int result = Z_OK;

    while (result != Z_STREAM_END) {
        // Refilled only when used up, so that fed - avail_in is the position of the next unread
        // byte.
        if (stream.avail_in == 0 && fed < size) {
            const qint64 feed = std::min(MaxFeed, size - fed);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + fed));
            stream.avail_in = uInt(feed);
            fed += feed;
        }
        QByteArray buffer = writer.TakeEmpty();
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // The output buffer is fresh, so no progress with all input used means that the stream is
        // cut off. Any other Z_BUF_ERROR passes, and the next round feeds more.
        if (result == Z_BUF_ERROR && stream.avail_in == 0 && fed == size)
            throw EZDecompressionError(Truncated());
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            throw EZDecompressionError(DescribeFailure(result, stream));
        const qsizetype produced = buffer.size() - qsizetype(stream.avail_out);
        // produced may be 0; the buffer must still go through the writer to return to the pool.
        writer.Write(std::move(buffer), produced);
        if (progress)
            progress(fed - qint64(stream.avail_in));
    }

    // Raw inflate leaves the trailer unread: with 1000 bytes fed and 4 left in avail_in, the
    // trailer starts at 996.
    const qint64 trailerAt = fed - qint64(stream.avail_in);
    if (size - trailerAt < TrailerSize)
        throw EZDecompressionError(Truncated());
    if (size - trailerAt > TrailerSize)
        throw EZDecompressionError(
            QStringLiteral("Há dados depois do fim do fluxo zlib: o arquivo não é um backup."));
    // Finish() returns once all output is written, so on a mismatch the sink already holds the
    // whole content.
    if (writer.Finish() != StoredAdler(data + trailerAt))
        throw EZDecompressionError(NotZlib("incorrect data check"));
}
