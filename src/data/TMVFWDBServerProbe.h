#pragma once

#include <QString>

#include <atomic>

// Whether a server database answers, asked without tying up the caller for
// as long as an unreachable server takes to give up. The attach runs on a
// thread of its own with the engine's client interface (a throw-away
// attachment, detached at once, on no Qt connection); the caller waits for
// it, looking at its cancel flag every few milliseconds. A cancel returns at
// once and leaves the attempt to end by itself: it holds nothing of the
// caller's and, if the server answers later, detaches straight away.
//
// Build the request on the thread that owns the settings (the password is
// read there); Sondar may then run on any thread.
class TMVFWDBServerProbe
{
public:
    // Host, port and path of a server database (TMVFWDBLocation) and the
    // server login (TMVFWDBServerLogin); the connect time-out in seconds
    // (0: the engine's ConnectionTimeout).
    TMVFWDBServerProbe(const QString &location, int timeoutSeconds);
    ~TMVFWDBServerProbe();
    TMVFWDBServerProbe(const TMVFWDBServerProbe &) = default;

    // Empty when the server accepted the login and attached the database;
    // otherwise the engine's message (TMVExplicacaoFalha explains it).
    // Raises EMVCanceled as soon as `cancelar` is set.
    QString Sondar(const std::atomic_bool &cancelar) const;

private:
    QByteArray FName;
    QByteArray FParameters; // the engine's attach parameters, password included
};
