/*
 * Compresses blocks on several threads and writes them in input order from the calling thread.
 * Each worker loops through TakeNext, DeflateBlockSafely and Deliver, while Compress calls
 * TakeBlock for index 0, 1, 2 and so on. Finished blocks meet in a ring under one mutex; taking a
 * block frees its slot and lets a waiting worker go on. Errors travel inside the block and are
 * thrown only by Compress, on the calling thread.
 */
#include "TMVParallelDeflate.h"

#include "EZlibError.h"

#include <QThread>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Deflate can refer back at most 32 KiB, so a longer dictionary would gain nothing.
constexpr qsizetype DictionarySize = 32 * 1024;
constexpr char ZlibHeader[2] = {char(0x78), char(0xDA)};

// One compressed block waiting in the ring for its turn to be written.
struct TDeflatedBlock
{
    QByteArray Data;
    uLong Adler = 1;
    QString Error;
    bool Ready = false;
};

// What the workers and the writer share. The ring holds at most Window
// blocks ahead of the writer, so memory stays bounded whatever the input size.
class TDeflateJob
{
public:
    // The block count rounds up: 300000 bytes in blocks of 131072 give (300000 + 131071) / 131072
    // = 3. Empty input still gets one block of length 0, because the stream needs a final block.
    TDeflateJob(const char *data, qint64 size, qsizetype blockSize, int window)
        : FData(data), FSize(size), FBlockSize(blockSize),
          FBlockCount(std::max<qint64>(1, (size + blockSize - 1) / blockSize)), FRing(window)
    {
    }

    qint64 BlockCount() const { return FBlockCount; }
    qint64 BlockOffset(qint64 index) const { return index * FBlockSize; }
    qsizetype BlockLength(qint64 index) const
    {
        // Only the last block can be shorter: with 300000 bytes, block 2 starts at 262144 and has
        // 37856.
        return qsizetype(std::min<qint64>(FBlockSize, FSize - BlockOffset(index)));
    }

    void RunWorker()
    {
        z_stream stream{};
        // Negative window bits give raw deflate, without header or trailer, so the blocks can be
        // laid end to end. The state is reused for all blocks of this worker.
        const bool ready = deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                                        Z_DEFAULT_STRATEGY) == Z_OK;
        qint64 index;
        while (TakeNext(index)) {
            TDeflatedBlock block;
            // A worker without a zlib state still takes and delivers blocks, carrying the error;
            // otherwise TakeBlock would wait forever for them.
            if (ready)
                DeflateBlockSafely(stream, index, block);
            else
                block.Error = QStringLiteral("memória insuficiente para o compactador");
            Deliver(index, std::move(block));
        }
        if (ready)
            deflateEnd(&stream);
    }

    // Blocks until block index is compressed, then frees its ring slot.
    TDeflatedBlock TakeBlock(qint64 index)
    {
        std::unique_lock lock(FMutex);
        TDeflatedBlock &slot = FRing[size_t(index % qint64(FRing.size()))];
        FBlockReady.wait(lock, [&] { return slot.Ready; });
        TDeflatedBlock block = std::move(slot);
        // Clears Ready, or the next block mapped to this slot would seem finished before it is
        // delivered.
        slot = TDeflatedBlock{};
        // Moves the window on by one block, which is what TakeNext waits for.
        FWritten = index + 1;
        FSlotFree.notify_all();
        return block;
    }

    void Stop()
    {
        std::lock_guard lock(FMutex);
        FStopped = true;
        FSlotFree.notify_all();
    }

private:
    bool TakeNext(qint64 &index)
    {
        std::unique_lock lock(FMutex);
        // The window keeps two pending blocks from sharing a slot. With a ring of 10 and FWritten
        // at 3, blocks up to 12 may start; block 13 maps to slot 3, still reserved for block 3,
        // and must wait.
        FSlotFree.wait(lock, [&] {
            return FStopped || FNext >= FBlockCount || FNext < FWritten + qint64(FRing.size());
        });
        if (FStopped || FNext >= FBlockCount)
            return false;
        index = FNext++;
        return true;
    }

    void Deliver(qint64 index, TDeflatedBlock &&block)
    {
        std::lock_guard lock(FMutex);
        block.Ready = true;
        FRing[size_t(index % qint64(FRing.size()))] = std::move(block);
        FBlockReady.notify_all();
    }

    // A worker thread must never let an exception escape: it would end the process.
    void DeflateBlockSafely(z_stream &stream, qint64 index, TDeflatedBlock &block) const
    {
        try {
            DeflateBlock(stream, index, block);
        } catch (const std::bad_alloc &) {
            // Drops any partial output, so that only the error is delivered; deflateReset makes
            // the stream usable again for the next block.
            block = TDeflatedBlock{};
            block.Error = QStringLiteral("memória insuficiente para o compactador");
        }
    }

    void DeflateBlock(z_stream &stream, qint64 index, TDeflatedBlock &block) const
    {
        const qint64 offset = BlockOffset(index);
        const qsizetype length = BlockLength(index);
        const bool last = index == FBlockCount - 1;
        const auto *input = reinterpret_cast<const Bytef *>(FData + offset);

        deflateReset(&stream);
        if (offset > 0) {
            // The dictionary comes from the uncompressed input, so a block need not wait for the
            // one before it.
            const qsizetype dictionary = qsizetype(std::min<qint64>(DictionarySize, offset));
            deflateSetDictionary(&stream, input - dictionary, uInt(dictionary));
        }
        // Each block's checksum starts from 1 as if it stood alone, which is the form
        // adler32_combine expects.
        block.Adler = adler32(1, input, uInt(length));

        stream.next_in = const_cast<Bytef *>(input);
        stream.avail_in = uInt(length);
        // A first estimate only: the loop below doubles the buffer if the output does not fit.
        block.Data.resize(qsizetype(deflateBound(&stream, uLong(length))) + 64);
        const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
        qsizetype produced = 0;
        for (;;) {
            stream.next_out = reinterpret_cast<Bytef *>(block.Data.data() + produced);
            stream.avail_out = uInt(block.Data.size() - produced);
            const int result = deflate(&stream, flush);
            produced = block.Data.size() - qsizetype(stream.avail_out);
            if (result == Z_STREAM_ERROR) {
                block.Error = QString::fromLatin1(stream.msg ? stream.msg : "deflate");
                return;
            }
            // A sync flush is complete only when output space is left over; a full buffer may mean
            // that zlib still holds bytes. The last block has a clear end in Z_STREAM_END.
            const bool done = last ? result == Z_STREAM_END : stream.avail_out != 0;
            if (done)
                break;
            block.Data.resize(block.Data.size() * 2);
        }
        block.Data.resize(produced);
    }

    const char *FData;
    const qint64 FSize;
    const qsizetype FBlockSize;
    const qint64 FBlockCount;
    std::vector<TDeflatedBlock> FRing;
    std::mutex FMutex;
    std::condition_variable FBlockReady;
    std::condition_variable FSlotFree;
    qint64 FNext = 0;
    // Number of blocks taken from the ring by the writer; like FNext, it is guarded by FMutex.
    qint64 FWritten = 0;
    bool FStopped = false;
};

// Starts the workers and always stops and joins them, on every path.
class TWorkerGroup
{
public:
    TWorkerGroup(TDeflateJob &job, int count) : FJob(job)
    {
        FThreads.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            FThreads.emplace_back([&job] { job.RunWorker(); });
    }
    ~TWorkerGroup()
    {
        // Must come before the joins: a worker waiting for a free slot would otherwise never wake.
        FJob.Stop();
        for (std::thread &thread : FThreads)
            thread.join();
    }

private:
    TDeflateJob &FJob;
    std::vector<std::thread> FThreads;
};

void WriteAll(QIODevice &sink, const char *data, qint64 size)
{
    if (size > 0 && sink.write(data, size) != size)
        throw EMVFileError(sink.errorString());
}

} // namespace

// Blocks are at least as long as the dictionary, so every block after the first has a full 32 KiB
// before it.
TMVParallelDeflate::TMVParallelDeflate(int workers, qsizetype blockSize)
    : FWorkers(workers > 0 ? workers : std::max(1, QThread::idealThreadCount())),
      FBlockSize(std::max<qsizetype>(blockSize, DictionarySize))
{
}

void TMVParallelDeflate::Compress(const char *data, qint64 size, QIODevice &sink,
                                  const TProgress &progress) const
{
    // Room for blocks that finish ahead of their turn: 4 workers get a ring of 10.
    TDeflateJob job(data, size, FBlockSize, 2 * FWorkers + 2);
    // Declared after job, so it is destroyed first: the threads are joined before the job they use
    // goes, also when something below throws.
    TWorkerGroup workers(job, int(std::min<qint64>(FWorkers, job.BlockCount())));

    WriteAll(sink, ZlibHeader, sizeof ZlibHeader);
    uLong adler = 1;
    for (qint64 index = 0; index < job.BlockCount(); ++index) {
        const TDeflatedBlock block = job.TakeBlock(index);
        if (!block.Error.isEmpty())
            throw EZCompressionError(block.Error);
        WriteAll(sink, block.Data.constData(), block.Data.size());
        const qsizetype length = job.BlockLength(index);
        // The combination needs the uncompressed length of the block being appended, not the size
        // of its compressed data.
        adler = adler32_combine(adler, block.Adler, z_off_t(length));
        if (progress)
            progress(job.BlockOffset(index) + length);
    }
    // Most significant byte first, as zlib requires: 0x00620062, the Adler-32 of "a", is written
    // as 00 62 00 62.
    const char trailer[4] = {char(adler >> 24), char(adler >> 16), char(adler >> 8), char(adler)};
    WriteAll(sink, trailer, sizeof trailer);
}
