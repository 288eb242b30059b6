#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <vector>

// What a front end does with SIGTERM, SIGINT and SIGHUP (a desktop session's
// logout, Ctrl+C, a closed terminal): end soon and leave the working file as
// it was. The handlers only write the signal's number into a pipe (the one
// thing a handler may safely do); a thread of the watch reads the pipe with
// a QSocketNotifier in its own event loop, so a signal is heard even while
// the main thread is busy inside a long statement. There it:
//   1. runs the interrupts (thread-safe calls: cancel the engine's running
//      statements, raise cancel flags), so the running operation stops and
//      its transaction is rolled back by its owner;
//   2. emits Signaled on the thread that made the watch (through its event
//      loop), where the front end leaves its loops and closes the file;
//   3. arms a last resort: if the process has not ended graceMs later (an
//      operation that ignores the cancel), or at a second signal, it ends
//      at once with the same exit code. The engine's files stay consistent
//      even then: nothing uncommitted is ever seen.
// From the first signal on, Terminating() is true, and every long engine
// (TSubject::Canceled) stops at its next check point.
//
// The embedded engine installs handlers of its own for these signals when it
// first attaches a file (they would swallow the signal); the connection
// registry calls Reinstall() after every attach, so the watch's come last.
class TMVSignalWatch : public QObject
{
    Q_OBJECT

public:
    // One per process, made by the front end's main. graceMs <= 0: no last
    // resort.
    explicit TMVSignalWatch(int graceMs = 1500, QObject *parent = nullptr);
    ~TMVSignalWatch() override;
    TMVSignalWatch(const TMVSignalWatch &) = delete;
    TMVSignalWatch &operator=(const TMVSignalWatch &) = delete;

    // Runs on the watch's thread at the first signal, in the order added.
    void AddInterrupt(std::function<void()> interrupt);

    // Installs the handlers again when a watch exists; otherwise does nothing.
    static void Reinstall();
    // The first signal received (0 while none).
    static int Received();
    static bool Terminating() { return Received() != 0; }
    // 128 + the signal, the shell's convention for a program ended by it.
    static int ExitCode();
    // "SIGTERM", "SIGINT", "SIGHUP".
    static QString SignalName(int signalNumber);

signals:
    void Signaled(int signalNumber);

private:
    void OnPipeReadable();

    int FGraceMs;
    std::vector<std::function<void()>> FInterrupts;
    QThread FThread;
    QObject *FReader = nullptr;
};
