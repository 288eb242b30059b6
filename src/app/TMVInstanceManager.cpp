#include "TMVInstanceManager.h"

#include <MVEnvironment.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QUrl>

namespace {
const QByteArray RaiseRequest = "raise\n";
// "open " and the file's path, UTF-8 percent-encoded (a path may hold any byte but NUL).
const QByteArray OpenRequest = "open ";
const QByteArray RaiseAnswer = "ok\n";
constexpr int ConnectTimeoutMs = 3000;
} // namespace

TMVInstanceManager::TMVInstanceManager(const QString &exeName, const QString &folder, QObject *parent)
    : QObject(parent), FExeName(QFileInfo(exeName).fileName().toLower()), FFolder(folder)
{
}

TMVInstanceManager::~TMVInstanceManager()
{
    Liberar();
}

void TMVInstanceManager::Liberar()
{
    if (FServer)
        FServer->close();
    if (FLock && FOwnsLock)
        FLock->unlock();
    FOwnsLock = false;
}

QString TMVInstanceManager::LockFileName() const
{
    return QDir(FFolder).filePath(QStringLiteral(".") + FExeName + QStringLiteral(".lock"));
}

// One name per application folder and executable; short, because on this
// system the name becomes a socket path.
QString TMVInstanceManager::ServerName() const
{
    const QString folder = QFileInfo(FFolder).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash((folder + QLatin1Char('/') + FExeName).toUtf8(),
                                                     QCryptographicHash::Sha1)
                                .toHex()
                                .left(16);
    return FExeName + QLatin1Char('-') + QString::fromLatin1(hash);
}

QString TMVInstanceManager::GetMsgAlert(const QString &appName)
{
    return QStringLiteral("Já existe uma instância do %APP% em execução").replace(QStringLiteral("%APP%"), appName)
           + MVEnvironment::NewLine(2) + QStringLiteral("Deseja abrir outra?");
}

QString TMVInstanceManager::GetTitleAlert()
{
    return QStringLiteral("Já existe uma instância em execução");
}

bool TMVInstanceManager::InstanceAlredyActive()
{
    if (FOwnsLock)
        return false;
    QDir().mkpath(FFolder);
    FLock = std::make_unique<QLockFile>(LockFileName());
    // A lock left by a process that died is taken over: only a live holder counts.
    FLock->setStaleLockTime(0);
    if (FLock->tryLock(0)) {
        FOwnsLock = true;
        Listen();
        return false;
    }
    // A folder where no lock can be written cannot tell; the program runs.
    return FLock->error() == QLockFile::LockFailedError;
}

void TMVInstanceManager::Listen()
{
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket still there was left by a process that died.
    QLocalServer::removeServer(ServerName());
    if (!FServer->listen(ServerName()))
        return;
    connect(FServer, &QLocalServer::newConnection, this, &TMVInstanceManager::AnswerConnection);
}

void TMVInstanceManager::AnswerConnection()
{
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray request = socket->readLine();
            const bool raise = request == RaiseRequest;
            const bool open = request.startsWith(OpenRequest) && request.endsWith('\n');
            if (raise || open) {
                socket->write(RaiseAnswer);
                socket->flush();
                emit RaiseRequested();
            }
            socket->disconnectFromServer();
            if (open) {
                const QString file = QUrl::fromPercentEncoding(request.mid(OpenRequest.size()).chopped(1));
                // After this handler: opening the file may show windows of
                // its own, and the later instance is not kept waiting for them.
                QTimer::singleShot(0, this, [this, file] { emit OpenRequested(file); });
            }
        });
    }
}

bool TMVInstanceManager::ReloadInstance(const QString &file)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(file.isEmpty() ? RaiseRequest : OpenRequest + QUrl::toPercentEncoding(file) + '\n');
    if (!socket.waitForBytesWritten(ConnectTimeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(ConnectTimeoutMs))
            return false;
    }
    return socket.readLine() == RaiseAnswer;
}
