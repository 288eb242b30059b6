#pragma once

#include <QString>

// The cause of a failed system call as a Portuguese sentence a user can act
// on. The system's own texts ("No space left on device") depend on the
// machine's language and mean little to an office user; the common causes
// get a sentence of their own, any other keeps the system's text after a
// Portuguese lead.
class MVSystemError
{
public:
    MVSystemError() = delete;

    // The sentence for an errno value ("O disco está cheio: ...").
    static QString Text(int errorNumber);
    // The disk or the user's quota has no room left.
    static bool DiskFull(int errorNumber);
};
