/*
 * Binds a loopback socket, then serves one connection at a time from a background thread until the
 * destructor sets FStop. The constructor learns the port before it starts the thread, so Port and
 * BaseUrl stay fixed from then on. FMutex guards the bodies and the recorded paths, which the test
 * thread and the server thread share.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackHttpServer::LoopbackHttpServer()
{
    FListener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(FListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads it back.
    address.sin_port = 0;
    ::bind(FListener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(FListener, 16);
    socklen_t length = sizeof address;
    ::getsockname(FListener, reinterpret_cast<sockaddr *>(&address), &length);
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Loop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // An idle loop sees FStop within about 50 ms. The listener is closed only after the join,
    // since the thread still polls it.
    FStop = true;
    FThread.join();
    ::close(FListener);
}

void LoopbackHttpServer::Serve(const QString &path, const QByteArray &body)
{
    QMutexLocker lock(&FMutex);
    FBodies.insert(path, body);
}

QStringList LoopbackHttpServer::Requests() const
{
    QMutexLocker lock(&FMutex);
    return FRequests;
}

void LoopbackHttpServer::Loop()
{
    while (!FStop) {
        pollfd waiting{FListener, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept(FListener, nullptr, nullptr);
        if (client >= 0) {
            Answer(client);
            ::close(client);
        }
    }
}

void LoopbackHttpServer::Answer(int client)
{
    QByteArray request;
    char buffer[4096];
    // Reads until the blank line that ends the headers, 64 KiB, two seconds of silence or a closed
    // connection.
    while (!request.contains("\r\n\r\n") && request.size() < 65536) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 2000) <= 0)
            break;
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, got);
    }
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() >= 2 ? QString::fromUtf8(words.at(1)) : QString();
    QByteArray body;
    bool found = false;
    {
        QMutexLocker lock(&FMutex);
        // Recorded before any byte is sent, so a client that has its answer finds its path in
        // Requests.
        FRequests.append(path);
        found = FBodies.contains(path);
        body = FBodies.value(path);
    }
    const QByteArray head = found ? QByteArray("HTTP/1.0 200 OK\r\n") : QByteArray("HTTP/1.0 404 Not Found\r\n");
    const QByteArray response = head + "Content-Type: application/xml\r\nContent-Length: "
                                + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    qsizetype sent = 0;
    while (sent < response.size()) {
        const ssize_t n = ::send(client, response.constData() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
}
