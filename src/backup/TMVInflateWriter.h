#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// The writing half of an inflate: a thread that takes filled buffers in
// order, adds them to the Adler-32 and writes them to the sink. A small pool
// of buffers goes back and forth, so memory stays bounded. The sink is used
// by this thread only while it runs.
class TMVInflateWriter
{
public:
    TMVInflateWriter(QIODevice &sink, qsizetype bufferSize, int bufferCount = 4);
    // Stops and joins the thread; buffers not yet written are dropped.
    ~TMVInflateWriter();
    TMVInflateWriter(const TMVInflateWriter &) = delete;
    TMVInflateWriter &operator=(const TMVInflateWriter &) = delete;

    // An empty buffer of bufferSize bytes to fill (waits for one).
    QByteArray TakeEmpty();
    // Queues the first length bytes of buffer for writing.
    void Write(QByteArray &&buffer, qsizetype length);
    // Writes what is queued and ends the thread; the checksum of all that
    // was written follows. Throws EMVFileError when the sink refused bytes.
    unsigned long Finish();
    // Text of the sink's failure, empty while all went well.
    QString Failure() const;

private:
    struct TFilled
    {
        QByteArray Buffer;
        qsizetype Length;
    };

    void Run();

    QIODevice &FSink;
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TFilled> FFilled;
    std::vector<QByteArray> FEmpty;
    unsigned long FAdler = 1;
    QString FFailure;
    bool FClosing = false;
    bool FStopped = false;
    std::thread FThread;
};
