#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Checks a zlib stream (RFC 1950) while it is being written: the bytes given
// to Feed, in order, are inflated on a thread of the verifier's own and
// compared with what they must give back. Finish() tells whether the stream
// was one whole stream that gives back exactly those bytes (its Adler-32
// included) with nothing after it. Running beside the compression, the check
// costs little time on a machine with cores to spare.
class TMVStreamVerifier
{
public:
    // expected must stay valid until Finish() returns or the verifier goes.
    TMVStreamVerifier(const char *expected, qint64 size);
    ~TMVStreamVerifier();
    TMVStreamVerifier(const TMVStreamVerifier &) = delete;
    TMVStreamVerifier &operator=(const TMVStreamVerifier &) = delete;

    // Copies the bytes for the thread; waits while too many are queued.
    void Feed(const char *data, qint64 length);
    // Waits for the thread to inflate everything fed. Throws EMVFileError
    // when the stream is not exactly the expected bytes.
    void Finish();

private:
    void Run();
    // Inflates one chunk; false once a failure is set.
    bool Inflate(const QByteArray &chunk);

    const char *FExpected;
    qint64 FSize;
    qint64 FProduced = 0;
    bool FEnded = false;

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<QByteArray> FQueue;
    bool FClosing = false;
    QString FFailure;

    struct TState;
    TState *FState;
    std::thread FThread;
};
