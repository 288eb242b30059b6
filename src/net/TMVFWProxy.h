#pragma once

#include <QString>

// The HTTP proxy every download and call goes through when enabled (the
// "Servidor Proxy" options). The password is the clear value, held in memory
// only while a transfer is set up; it is never logged.
struct TMVFWProxy
{
    bool Enabled = false;
    QString Host;
    quint32 Port = 0;
    QString Username;
    QString Password;
};
