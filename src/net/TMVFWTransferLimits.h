#pragma once

#include <atomic>

// How long a transfer may wait and who may stop it.
// ConnectTimeout: milliseconds to open the connection (and finish TLS).
// ReadTimeout: milliseconds the transfer may go without receiving anything.
// Cancel: when given and set by another thread (a window's "Cancelar"), the
// transfer stops at once with EMVCanceled.
struct TMVFWTransferLimits
{
    int ConnectTimeout = 5000;
    int ReadTimeout = 30000;
    const std::atomic_bool *Cancel = nullptr;
};
