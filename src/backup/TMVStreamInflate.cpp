#include "TMVStreamInflate.h"

#include "EZlibError.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

// Owns the inflate state for exactly the time of one Inflate call.
class TInflateState
{
public:
    TInflateState()
    {
        if (inflateInit2(&FStream, MAX_WBITS) != Z_OK)
            throw EZDecompressionError(QStringLiteral("memória insuficiente para o descompactador"));
    }
    ~TInflateState() { inflateEnd(&FStream); }
    TInflateState(const TInflateState &) = delete;
    TInflateState &operator=(const TInflateState &) = delete;

    z_stream &Stream() { return FStream; }

private:
    z_stream FStream{};
};

QString DescribeFailure(int result, const z_stream &stream)
{
    const QString detail = QString::fromLatin1(stream.msg ? stream.msg : zError(result));
    switch (result) {
    case Z_DATA_ERROR:
        return QStringLiteral("O conteúdo não é um fluxo zlib válido (%1).").arg(detail);
    case Z_NEED_DICT:
        return QStringLiteral("O fluxo zlib pede um dicionário desconhecido.");
    case Z_MEM_ERROR:
        return QStringLiteral("Memória insuficiente para descompactar.");
    default:
        return QStringLiteral("Falha do descompactador (%1).").arg(detail);
    }
}

} // namespace

TMVStreamInflate::TMVStreamInflate(qsizetype bufferSize)
    : FBufferSize(std::max<qsizetype>(bufferSize, 64 * 1024))
{
}

void TMVStreamInflate::Inflate(const char *data, qint64 size, QIODevice &sink,
                               const TProgress &progress) const
{
    TInflateState state;
    z_stream &stream = state.Stream();
    QByteArray buffer(FBufferSize, Qt::Uninitialized);
    constexpr qint64 MaxFeed = std::numeric_limits<uInt>::max();
    qint64 fed = 0;
    int result = Z_OK;

    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0 && fed < size) {
            const qint64 feed = std::min(MaxFeed, size - fed);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + fed));
            stream.avail_in = uInt(feed);
            fed += feed;
        }
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_BUF_ERROR && stream.avail_in == 0 && fed == size)
            throw EZDecompressionError(
                QStringLiteral("O arquivo terminou antes do fim do fluxo zlib: está incompleto."));
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            throw EZDecompressionError(DescribeFailure(result, stream));

        const qint64 produced = buffer.size() - qint64(stream.avail_out);
        if (produced > 0 && sink.write(buffer.constData(), produced) != produced)
            throw EMVFileError(sink.errorString());
        if (progress)
            progress(fed - qint64(stream.avail_in));
    }
    if (stream.avail_in != 0 || fed != size)
        throw EZDecompressionError(
            QStringLiteral("Há dados depois do fim do fluxo zlib: o arquivo não é um backup."));
}
