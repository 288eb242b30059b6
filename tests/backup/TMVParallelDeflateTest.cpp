/*
 * Compares the parallel compressor and the stream decompressor with zlib itself, and checks how
 * both behave when their output or their caller fails. Test data goes through Deflate into memory
 * and comes back through Inflate or zlib's uncompress, where it has to equal the input;
 * SingleStreamLevel9 is the yardstick for exact bytes and for size. The failure tests pass a
 * device without space or a progress callback that throws, and expect the exception to reach the
 * thread that called Compress or Inflate.
 */
#include "BackupTestFiles.h"
#include "EMVException.h"
#include "EZlibError.h"
#include "TMVParallelDeflate.h"
#include "TMVStreamInflate.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace BackupTestFiles;

namespace {

// The buffer writes straight into output, so the bytes are there once Compress returns. Exceptions
// pass through untouched, which the progress test relies on.
QByteArray Deflate(const TMVParallelDeflate &deflater, const QByteArray &input,
                   const TMVParallelDeflate::TProgress &progress = {})
{
    QByteArray output;
    QBuffer sink(&output);
    sink.open(QIODevice::WriteOnly);
    deflater.Compress(input.constData(), input.size(), sink, progress);
    return output;
}

QByteArray Inflate(const QByteArray &stream)
{
    QByteArray output;
    QBuffer sink(&output);
    sink.open(QIODevice::WriteOnly);
    TMVStreamInflate().Inflate(stream.constData(), stream.size(), sink);
    return output;
}

QByteArray SingleStreamLevel9(const QByteArray &input)
{
    // compressBound gives the worst-case length, so the output has room even for data that does
    // not shrink. compress2 then overwrites size with the real length, which the resize below
    // needs.
    uLongf size = compressBound(uLong(input.size()));
    QByteArray output(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(output.data()), &size, reinterpret_cast<const Bytef *>(input.constData()),
              uLong(input.size()), Z_BEST_COMPRESSION);
    output.resize(qsizetype(size));
    return output;
}

// A single block is deflated exactly as zlib's own level-9 stream.
TEST(TMVParallelDeflate, OneBlockIsByteForByteZlibLevel9)
{
    const TMVParallelDeflate deflater(4, 64 * 1024);
    // Zero bytes must still give a complete zlib stream, and 64 * 1024 is exactly one full block,
    // the largest input that needs no second one.
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(1000), qsizetype(64 * 1024)}) {
        SCOPED_TRACE(size);
        const QByteArray input = CompressibleBytes(size, 11);
        EXPECT_TRUE(Deflate(deflater, input) == SingleStreamLevel9(input));
    }
}

// Many small blocks over more workers than cores: the ring is reused many
// times and the blocks still join into one stream with the right checksum.
TEST(TMVParallelDeflate, ManyBlocksOnManyWorkersJoinIntoOneStream)
{
    // 1700 KiB in blocks of 32 KiB make 53 full blocks and a last one of 4 KiB. The random part
    // ends inside the seventh block, so that one mixes both kinds of data.
    const QByteArray input = RandomBytes(200 * 1024, 12) + CompressibleBytes(1500 * 1024, 13);
    for (const int workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        const QByteArray stream = Deflate(TMVParallelDeflate(workers, 32 * 1024), input);
        EXPECT_TRUE(Inflate(stream) == input);
        uLongf size = uLongf(input.size());
        QByteArray viaZlib(input.size(), Qt::Uninitialized);
        // zlib's own uncompress is the independent judge: it returns Z_OK only for a complete
        // stream whose checksum matches and whose content fits in the size of the input.
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(viaZlib.data()), &size,
                             reinterpret_cast<const Bytef *>(stream.constData()), uLong(stream.size())),
                  Z_OK);
        EXPECT_TRUE(viaZlib == input);
    }
}

// Each block starts primed with the 32 KiB before it, so a repeat that
// crosses a block boundary compresses as well as in one single stream.
TEST(TMVParallelDeflate, BlocksSeeTheDataBeforeThem)
{
    const QByteArray chunk = RandomBytes(20 * 1024, 14);
    // 64 chunks of 20 KiB are 1280 KiB, or 20 blocks of 64 KiB. The repeat distance of 20 KiB lies
    // within deflate's 32 KiB window, so after the first chunk the rest can be coded as matches.
    const QByteArray input = chunk.repeated(64);
    const QByteArray parallel = Deflate(TMVParallelDeflate(2, 64 * 1024), input);
    const QByteArray single = SingleStreamLevel9(input);
    // The allowance is 16 bytes for each of the 20 blocks, 320 in total. A block that started
    // without the data before it would have to store a 20 KiB random chunk again, far beyond that.
    EXPECT_LE(parallel.size(), single.size() + 20 * 16) << "parallel " << parallel.size() << " single " << single.size();
}

TEST(TMVParallelDeflate, AFullDiskStopsTheWorkers)
{
    // Writes to /dev/full fail with "no space left". Unbuffered makes the error show in the write
    // itself instead of in a later flush.
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "/dev/full is not available";
    const QByteArray input = CompressibleBytes(2 * 1024 * 1024, 15);
    EXPECT_THROW(TMVParallelDeflate(4, 32 * 1024).Compress(input.constData(), input.size(), full), EMVFileError);
}

TEST(TMVParallelDeflate, AnErrorFromProgressStopsTheWorkers)
{
    const QByteArray input = CompressibleBytes(2 * 1024 * 1024, 16);
    int calls = 0;
    // The exception must arrive with its own type, and the count of exactly 3 afterwards proves
    // that progress is not called again once it has thrown.
    const auto stopAtThird = [&calls](qint64) {
        if (++calls == 3)
            throw EMVCanceled(QStringLiteral("parar"));
    };
    EXPECT_THROW(Deflate(TMVParallelDeflate(4, 32 * 1024), input, stopAtThird), EMVCanceled);
    EXPECT_EQ(calls, 3);
}

// A restore reads streams written by other zlib writers and other levels.
TEST(TMVStreamInflate, ReadsStreamsOfOtherLevels)
{
    const QByteArray input = CompressibleBytes(300000, 17);
    // Level 0 stores the data in uncompressed blocks, 1 is the fastest compression and 6 is what
    // zlib uses by default.
    for (const int level : {0, 1, 6}) {
        SCOPED_TRACE(level);
        uLongf size = compressBound(uLong(input.size()));
        QByteArray stream(qsizetype(size), Qt::Uninitialized);
        ASSERT_EQ(compress2(reinterpret_cast<Bytef *>(stream.data()), &size,
                            reinterpret_cast<const Bytef *>(input.constData()), uLong(input.size()), level),
                  Z_OK);
        stream.resize(qsizetype(size));
        EXPECT_TRUE(Inflate(stream) == input);
    }
}

TEST(TMVStreamInflate, ARawDeflateOrGzipFileIsNotABackup)
{
    const QByteArray input = CompressibleBytes(5000, 18);
    const QByteArray zlibStream = SingleStreamLevel9(input);
    // A zlib stream is a 2-byte header, the deflate data and a 4-byte Adler-32, so dropping 6
    // bytes in total leaves the bare deflate data.
    const QByteArray rawDeflate = zlibStream.mid(2, zlibStream.size() - 6);
    // The explicit length 4 keeps the final zero byte, at which a plain C string would end.
    const QByteArray gzipMagic = QByteArray("\x1f\x8b\x08\x00", 4) + rawDeflate;
    EXPECT_THROW(Inflate(rawDeflate), EZDecompressionError);
    EXPECT_THROW(Inflate(gzipMagic), EZDecompressionError);
}

} // namespace

namespace {

TEST(TMVStreamInflate, AFullDiskStopsTheWritingThread)
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "/dev/full is not available";
    // The stream itself is valid, so the error has to come from the device: EMVFileError, not
    // EZDecompressionError.
    const QByteArray stream = SingleStreamLevel9(CompressibleBytes(5 * 1024 * 1024, 19));
    EXPECT_THROW(TMVStreamInflate(64 * 1024).Inflate(stream.constData(), stream.size(), full), EMVFileError);
}

} // namespace
