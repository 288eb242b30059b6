/*
 * Inflates a stream chunk by chunk on its own thread and compares the output with the expected
 * bytes in memory. Feed copies chunks into a bounded queue, Run takes them out in order and
 * Inflate checks them, keeping its position in FProduced between chunks. The first failure is
 * stored and stops the thread; Feed then ignores further data, and only Finish throws.
 */
#include "TMVStreamVerifier.h"

#include "EMVException.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// Counts chunks, not bytes, so the memory held depends on how much each Feed call passes.
constexpr size_t MaxQueued = 64;
constexpr qsizetype OutputSize = 256 * 1024;

} // namespace

struct TMVStreamVerifier::TState
{
    z_stream Stream{};
    bool Ready = false;
    QByteArray Output{OutputSize, Qt::Uninitialized};
};

TMVStreamVerifier::TMVStreamVerifier(const char *expected, qint64 size)
    : FExpected(expected), FSize(size), FState(new TState)
{
    // A zlib stream with its header and Adler-32 trailer, checked by zlib.
    FState->Ready = inflateInit2(&FState->Stream, MAX_WBITS) == Z_OK;
    // The thread starts even then; Inflate sees the failure at the first chunk and ends it, and
    // Finish reports it.
    if (!FState->Ready)
        FFailure = QStringLiteral("Memória insuficiente para verificar o backup.");
    FThread = std::thread([this] { Run(); });
}

TMVStreamVerifier::~TMVStreamVerifier()
{
    {
        std::lock_guard lock(FMutex);
        FClosing = true;
        // Without this the thread would check all queued chunks before leaving; now it finishes at
        // most the one in hand.
        FQueue.clear();
    }
    FChanged.notify_all();
    if (FThread.joinable())
        FThread.join();
    // Only after the join, since the thread works on this stream.
    if (FState->Ready)
        inflateEnd(&FState->Stream);
    delete FState;
}

void TMVStreamVerifier::Feed(const char *data, qint64 length)
{
    if (length <= 0)
        return;
    // Copied before the lock is taken, so the thread is not held up by it.
    QByteArray chunk(data, qsizetype(length));
    std::unique_lock lock(FMutex);
    // A failure also ends the wait, because the thread no longer empties the queue after one.
    FChanged.wait(lock, [this] { return FQueue.size() < MaxQueued || !FFailure.isEmpty(); });
    if (!FFailure.isEmpty())
        return; // reported by Finish
    FQueue.push_back(std::move(chunk));
    lock.unlock();
    FChanged.notify_all();
}

void TMVStreamVerifier::Finish()
{
    {
        std::lock_guard lock(FMutex);
        FClosing = true;
    }
    FChanged.notify_all();
    if (FThread.joinable())
        FThread.join();
    // Read without the lock, as the thread has ended. The checks run from the most specific reason
    // to the most general, and the first one found is kept.
    QString failure = FFailure;
    if (failure.isEmpty() && !FEnded)
        failure = QStringLiteral("o fluxo gravado termina antes do fim");
    // Only a stream that is too short gets here; Inflate has already refused one that is too long.
    if (failure.isEmpty() && FProduced != FSize)
        failure = QStringLiteral("o fluxo gravado não contém o original inteiro");
    if (!failure.isEmpty())
        throw EMVFileError(QStringLiteral("O backup gravado não confere com o original: ") + failure + QLatin1Char('.'));
}

void TMVStreamVerifier::Run()
{
    for (;;) {
        QByteArray chunk;
        {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [this] { return FClosing || !FQueue.empty(); });
            // FClosing alone does not end the loop: what is still queued is checked first.
            if (FQueue.empty())
                return;
            chunk = std::move(FQueue.front());
            FQueue.pop_front();
        }
        // A place in the queue is free, so a waiting Feed may go on.
        FChanged.notify_all();
        if (!Inflate(chunk)) {
            std::lock_guard lock(FMutex);
            FQueue.clear();
            FChanged.notify_all();
            return;
        }
    }
}

bool TMVStreamVerifier::Inflate(const QByteArray &chunk)
{
    // Takes the lock because Feed reads FFailure on another thread; callers must not hold it.
    const auto fail = [this](const QString &why) {
        std::lock_guard lock(FMutex);
        if (FFailure.isEmpty())
            FFailure = why;
        return false;
    };
    // Needs no lock: once the thread runs, it alone writes FFailure.
    if (!FFailure.isEmpty())
        return false;
    // Catches extra bytes that arrive in a later chunk; those in the same chunk are caught below,
    // at Z_STREAM_END.
    if (FEnded)
        return fail(QStringLiteral("há dados depois do fim do fluxo"));
    z_stream &stream = FState->Stream;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(chunk.constData()));
    stream.avail_in = uInt(chunk.size());
    // Also goes on while the output was full: zlib may hold more of it.
    do {
        stream.next_out = reinterpret_cast<Bytef *>(FState->Output.data());
        stream.avail_out = uInt(FState->Output.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        // Z_BUF_ERROR is no fault here, since a chunk may end anywhere in the stream. A wrong
        // Adler-32 shows up as Z_DATA_ERROR.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            return fail(QStringLiteral("o fluxo gravado não se descompacta (%1)")
                            .arg(QString::fromLatin1(stream.msg ? stream.msg : zError(result))));
        const qint64 produced = FState->Output.size() - qint64(stream.avail_out);
        // The length test comes first and keeps memcmp inside the expected bytes: with FSize 1000
        // and FProduced 900, an output of 200 exceeds the remaining 100 and fails.
        if (produced > FSize - FProduced
            || std::memcmp(FState->Output.constData(), FExpected + FProduced, size_t(produced)) != 0)
            return fail(QStringLiteral("o conteúdo gravado difere do original"));
        FProduced += produced;
        if (result == Z_STREAM_END) {
            FEnded = true;
            if (stream.avail_in > 0)
                return fail(QStringLiteral("há dados depois do fim do fluxo"));
            break;
        }
        // Also reached when the last output filled the buffer exactly and zlib had nothing more to
        // give.
        if (result == Z_BUF_ERROR)
            break; // needs more input
    } while (stream.avail_in > 0 || stream.avail_out == 0);
    return true;
}
