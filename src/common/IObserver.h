#pragma once

class TSubject;

// Something that shows the progress of a long engine (a progress window, the
// console) and tells whether the user asked to stop.
class IObserver
{
public:
    virtual ~IObserver() = default;
    virtual void Update(const TSubject &subject) = 0;
    virtual bool UserCanceled() const = 0;
};
