#pragma once

#include "TMVFWProxy.h"

// The proxy of the options row ("Servidor Proxy"): read with its password in
// clear (through the secret store) only to set up a transfer.
class TMVFWProxySettings
{
public:
    TMVFWProxySettings() = delete;

    // Disabled when no working file is open or the row does not exist.
    static TMVFWProxy FromOptions();
};
