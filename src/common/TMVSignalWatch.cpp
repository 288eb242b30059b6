/*
 * Moves the reaction to a termination signal out of the handler and onto an ordinary thread.
 * OnSignal keeps the first number in gReceived and wakes OnPipeReadable through gPipe. These are
 * globals because a C handler has no object to work on, which also lets the static queries answer
 * without a watch. FInterrupts has no lock, so interrupts must be added before a signal can
 * arrive.
 */
#include "TMVSignalWatch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> gReceived{0};
std::atomic<bool> gInstalled{false};
int gPipe[2] = {-1, -1};

extern "C" void OnSignal(int number)
{
    // The write below may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    int none = 0;
    // Only the first signal finds 0 here. SIGTERM followed by SIGINT exits with 128 + 15 = 143,
    // the code of the first.
    if (!gReceived.compare_exchange_strong(none, number)) {
        // A second signal: the user insists, or the way out is stuck.
        ::_exit(128 + gReceived.load());
    }
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

void InstallHandlers()
{
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Blocks the other watched signals while the handler runs, so one cannot interrupt another
    // half-way.
    for (int number : WatchedSignals)
        sigaddset(&action.sa_mask, number);
    action.sa_flags = SA_RESTART;
    for (int number : WatchedSignals)
        ::sigaction(number, &action, nullptr);
}

} // namespace

TMVSignalWatch::TMVSignalWatch(int graceMs, QObject *parent) : QObject(parent), FGraceMs(graceMs)
{
    // Non-blocking on both ends: a full pipe cannot stall the handler, and the draining loop ends
    // once the pipe is empty.
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        gPipe[0] = gPipe[1] = -1;
    FReader = new QObject;
    FReader->moveToThread(&FThread);
    FThread.setObjectName(QStringLiteral("lumo-sinais"));
    // The notifier is made on the watch's thread, where it is read.
    connect(&FThread, &QThread::started, FReader, [this] {
        auto *notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, FReader);
        connect(notifier, &QSocketNotifier::activated, FReader, [this] { OnPipeReadable(); });
    });
    if (gPipe[0] >= 0)
        FThread.start();
    InstallHandlers();
    gInstalled.store(true);
}

TMVSignalWatch::~TMVSignalWatch()
{
    // The thread must have stopped before FReader is deleted from this one; the notifier, its
    // child, goes with it.
    FThread.quit();
    FThread.wait();
    delete FReader;
    // The handlers stay: a late signal still ends the process through the
    // second-signal rule instead of reaching the engine's handler.
}

void TMVSignalWatch::AddInterrupt(std::function<void()> interrupt)
{
    FInterrupts.push_back(std::move(interrupt));
}

void TMVSignalWatch::OnPipeReadable()
{
    unsigned char bytes[16];
    // The bytes are only a wake-up and are dropped; left unread, they would fire the notifier
    // again.
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
    static bool handled = false;
    if (handled)
        return;
    handled = true;
    const int number = Received();
    for (const auto &interrupt : FInterrupts)
        interrupt();
    emit Signaled(number);
    // With FReader as context the timer runs in the watch thread's loop, so a blocked main thread
    // cannot hold it back.
    if (FGraceMs > 0)
        QTimer::singleShot(FGraceMs, FReader, [] { ::_exit(ExitCode()); });
}

void TMVSignalWatch::Reinstall()
{
    if (gInstalled.load())
        InstallHandlers();
}

int TMVSignalWatch::Received()
{
    return gReceived.load();
}

int TMVSignalWatch::ExitCode()
{
    const int number = Received();
    return number == 0 ? 0 : 128 + number;
}

QString TMVSignalWatch::SignalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("sinal %1").arg(signalNumber);
    }
}
