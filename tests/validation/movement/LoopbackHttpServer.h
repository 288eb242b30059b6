#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

// A minimal HTTP/1.0 server on 127.0.0.1 running on its own thread: it
// answers GET with the registered bodies (404 otherwise) and records the
// path of every request it receives, so a test can tell what was asked.
class LoopbackHttpServer
{
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    void Serve(const QString &path, const QByteArray &body);
    int Port() const { return FPort; }
    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(FPort); }
    QStringList Requests() const;

private:
    void Loop();
    void Answer(int client);

    int FListener = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::thread FThread;
    mutable QMutex FMutex;
    QHash<QString, QByteArray> FBodies;
    QStringList FRequests;
};
