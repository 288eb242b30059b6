#pragma once

#include <QString>

// What a file operation tells the window that started it: success, or the
// message box to show (title and text exactly as the user sees them). The
// windows only show it; the operations never open a window.
struct TQBFWOutcome
{
    bool Ok = true;
    QString Title;
    QString Message;

    static TQBFWOutcome Success() { return TQBFWOutcome(); }
    static TQBFWOutcome Failure(const QString &title, const QString &message)
    {
        return TQBFWOutcome{false, title, message};
    }
};
