#pragma once

#include "EMVException.h"

// A failure of the network: the server could not be reached, answered with an
// error, took longer than its time-out, or refused the credentials.
class EMVNetError : public EMVException
{
public:
    using EMVException::EMVException;
};
