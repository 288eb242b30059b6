#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real server on 127.0.0.1 for network tests: one of the Python scripts of
// tests/support/peers (the HTTP API stand-in, the proxy, the SMTP server),
// started with its arguments. The script prints "PORT <n>" when it listens,
// then one JSON line per request it saw; Lines() gathers them. The output
// goes to a file, never a pipe: a peer that logs a large message must not
// block while the test waits in a blocking call.
class TLocalPeer
{
public:
    TLocalPeer(const QString &script, const QStringList &arguments = {});
    ~TLocalPeer();
    TLocalPeer(const TLocalPeer &) = delete;
    TLocalPeer &operator=(const TLocalPeer &) = delete;

    bool Started() const { return FPort > 0; }
    quint16 Port() const { return FPort; }
    QString Error() const { return FError; }

    // The lines printed so far (waits up to `waitMs` for at least `atLeast`).
    QList<QJsonObject> Lines(int atLeast = 0, int waitMs = 5000);

    // The folder of the scripts and the interpreter that has their modules.
    static QString ScriptPath(const QString &script);
    static QString Python();

private:
    void ReadAvailable();

    QTemporaryDir FDir;
    QString FOutput;
    qint64 FRead = 0;
    QProcess FProcess;
    quint16 FPort = 0;
    QString FError;
    QList<QJsonObject> FLines;
};
