/*
 * Passes filled buffers from a calling thread to one writer thread and gets them back for reuse.
 * TakeEmpty lends a buffer, Write queues it, and Run checksums it, writes it and puts it back in
 * the pool, which wakes a waiting TakeEmpty. One mutex guards both lists, the flags and the
 * failure text, and one condition variable announces their changes. Finish comes last and once,
 * since it joins the thread.
 */
#include "TMVInflateWriter.h"

#include "EMVException.h"

#include <zlib.h>

TMVInflateWriter::TMVInflateWriter(QIODevice &sink, qsizetype bufferSize, int bufferCount) : FSink(sink)
{
    for (int i = 0; i < bufferCount; ++i)
        FEmpty.emplace_back(bufferSize, Qt::Uninitialized);
    // Started last, when the pool is full, because Run uses the members at once.
    FThread = std::thread([this] { Run(); });
}

TMVInflateWriter::~TMVInflateWriter()
{
    {
        std::lock_guard lock(FMutex);
        FStopped = true;
    }
    FChanged.notify_all();
    // After Finish the thread is already joined and this is skipped.
    if (FThread.joinable())
        FThread.join();
}

QByteArray TMVInflateWriter::TakeEmpty()
{
    std::unique_lock lock(FMutex);
    // A failure must end the wait too: Run returns after one, so no further buffers would come
    // back.
    FChanged.wait(lock, [this] { return !FEmpty.empty() || !FFailure.isEmpty(); });
    if (!FFailure.isEmpty())
        throw EMVFileError(FFailure);
    QByteArray buffer = std::move(FEmpty.back());
    FEmpty.pop_back();
    return buffer;
}

void TMVInflateWriter::Write(QByteArray &&buffer, qsizetype length)
{
    {
        std::lock_guard lock(FMutex);
        FFilled.push_back({std::move(buffer), length});
    }
    FChanged.notify_all();
}

unsigned long TMVInflateWriter::Finish()
{
    {
        std::lock_guard lock(FMutex);
        // FClosing lets Run empty the queue first; FStopped makes it leave with buffers still
        // queued.
        FClosing = true;
    }
    FChanged.notify_all();
    FThread.join();
    // No lock needed: the join has ended the only other thread that touches FFailure and FAdler.
    if (!FFailure.isEmpty())
        throw EMVFileError(FFailure);
    return FAdler;
}

QString TMVInflateWriter::Failure() const
{
    std::lock_guard lock(FMutex);
    return FFailure;
}

void TMVInflateWriter::Run()
{
    for (;;) {
        TFilled filled;
        {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [this] { return FStopped || FClosing || !FFilled.empty(); });
            if (FStopped || FFilled.empty())
                return;
            filled = std::move(FFilled.front());
            FFilled.pop_front();
        }
        // Done outside the lock, so the caller can queue and take buffers during the checksum and
        // the write.
        FAdler = adler32(FAdler, reinterpret_cast<const Bytef *>(filled.Buffer.constData()), uInt(filled.Length));
        const bool written = filled.Length == 0 || FSink.write(filled.Buffer.constData(), filled.Length) == filled.Length;
        {
            std::lock_guard lock(FMutex);
            if (!written) {
                FFailure = FSink.errorString();
                if (FFailure.isEmpty())
                    FFailure = QStringLiteral("erro de gravação");
            }
            FEmpty.push_back(std::move(filled.Buffer));
        }
        FChanged.notify_all();
        if (!written)
            return;
    }
}
