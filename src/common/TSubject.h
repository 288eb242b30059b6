#pragma once

#include "IObserver.h"

#include <QList>
#include <QString>
#include <atomic>

// The progress record every engine keeps and its observers read.
struct TSubjectInfo {
    int Max = 0;
    int Position = 0;
    int GlobalMax = 0;
    unsigned GlobalPosition = 0;
    bool UserCanceled = false;
    QString VarText;
};

// Base of every long engine (imports, validation, CNES update, schema check,
// backup). The engine updates FSubjectInfo, calls NotifyObservers() every so
// many items and stops cleanly at its next check point once Canceled() is true.
// Observers are borrowed, never owned.
class TSubject
{
public:
    virtual ~TSubject() = default;

    void AddObserver(IObserver *observer);
    void DeleteObserver(IObserver *observer);
    // Updates every observer in order and stores the last one's cancel answer.
    void NotifyObservers();

    // A cancel asked from another thread (a front end's signal handler or a
    // GUI button while the engine runs on a worker). Read at the next check point.
    void RequestCancel() { FCancelRequested.store(true); }
    // Also true once the process was told to end (TMVSignalWatch).
    bool Canceled() const;

    const TSubjectInfo &SubjectInfo() const { return FSubjectInfo; }
    int ObserverCount() const { return static_cast<int>(FObserverList.size()); }

protected:
    TSubjectInfo FSubjectInfo;

private:
    QList<IObserver *> FObserverList;
    std::atomic<bool> FCancelRequested { false };
};
