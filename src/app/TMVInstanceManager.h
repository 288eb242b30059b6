#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// Keeps one running instance per application folder. The first instance
// holds a lock file in the folder for as long as it runs and listens on a
// local socket; a later one finds the lock taken and, when the user does not
// want a second instance, asks the first to come to the front and ends.
class TMVInstanceManager : public QObject
{
    Q_OBJECT

public:
    TMVInstanceManager(const QString &exeName, const QString &folder, QObject *parent = nullptr);
    ~TMVInstanceManager() override;

    // True when another process holds the lock. Otherwise this process now
    // holds it, until it ends, and answers the requests of later instances.
    bool InstanceAlredyActive();
    // Asks the running instance to restore and raise its main window and,
    // given a file, to open it (OpenRequested there); false when it could
    // not be reached.
    bool ReloadInstance(const QString &file = QString());
    // Stops answering and gives the lock back before the process ends (a
    // restart after an update starts the next instance right after).
    void Liberar();

    static QString GetMsgAlert(const QString &appName);
    static QString GetTitleAlert();

    QString ExeName() const { return FExeName; }
    QString LockFileName() const;
    QString ServerName() const;
    bool OwnsLock() const { return FOwnsLock; }

signals:
    // A later instance asked this one to come to the front.
    void RaiseRequested();
    // A later instance was started with this file (a double click on a
    // working file or a backup); emitted after RaiseRequested, once the
    // later instance has had its answer.
    void OpenRequested(const QString &file);

private:
    void Listen();
    void AnswerConnection();

    QString FExeName; // the executable's file name, in lower case
    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer *FServer = nullptr;
    bool FOwnsLock = false;
};
