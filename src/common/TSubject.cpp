/*
 * Passes an engine's progress to its observers and merges the sources of a cancel into one answer.
 */
#include "TSubject.h"

#include "TMVSignalWatch.h"

void TSubject::AddObserver(IObserver *observer)
{
    // A second registration is ignored, so an observer gets one Update per notification.
    if (observer && !FObserverList.contains(observer))
        FObserverList.append(observer);
}

void TSubject::DeleteObserver(IObserver *observer)
{
    FObserverList.removeAll(observer);
}

void TSubject::NotifyObservers()
{
    for (IObserver *observer : std::as_const(FObserverList)) {
        observer->Update(*this);
        FSubjectInfo.UserCanceled = observer->UserCanceled();
    }
    // Applied after the loop, where an observer's false would have overwritten it.
    if (FCancelRequested.load())
        FSubjectInfo.UserCanceled = true;
}

bool TSubject::Canceled() const
{
    return FSubjectInfo.UserCanceled || FCancelRequested.load() || TMVSignalWatch::Terminating();
}
