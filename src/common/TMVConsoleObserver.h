#pragma once

#include "IObserver.h"

#include <QString>
#include <atomic>
#include <cstdio>

// Shows an engine's progress on a console stream: the status text, the
// current bar as "position/max (percent)" and the overall bar when one is set.
// On a terminal the line is redrawn in place; on anything else (a pipe, a
// file) it writes nothing unless forced, and then one line per update.
// RequestCancel() only sets an atomic flag, so a front end may call it from a
// signal handler (SIGINT); the engine sees it at its next notification.
class TMVConsoleObserver : public IObserver
{
public:
    explicit TMVConsoleObserver(FILE *output = stderr, bool force = false);
    ~TMVConsoleObserver() override;

    void Update(const TSubject &subject) override;
    bool UserCanceled() const override { return FCancel.load(); }

    void RequestCancel() noexcept { FCancel.store(true); }
    // Whether anything is written at all (a terminal, or forced).
    bool Enabled() const { return FEnabled; }
    // Ends a line redrawn in place, so that what follows starts on its own line.
    void Finish();

    static QString ProgressLine(const QString &varText, qint64 position, qint64 max,
        qint64 globalPosition, qint64 globalMax);

private:
    FILE *FOutput;
    bool FEnabled;
    bool FTerminal;
    bool FLineOpen = false;
    std::atomic<bool> FCancel { false };
};
