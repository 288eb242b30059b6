#pragma once

#include "IObserver.h"
#include "TSubject.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

// Sample RPS files (one per kind, all valid against the shipped schemas) and
// a temporary folder for the variants a test writes.
class XsdFixture : public ::testing::Test
{
protected:
    static QByteArray Sample(const QString &name)
    {
        QFile file(QStringLiteral(LUMO_XSD_TEST_DATA "/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = FDir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    static QString BuiltIn(const QString &document) { return QStringLiteral("qrc:/xsd/") + document; }

    QTemporaryDir FDir;
};

// Cancels the subject it observes after a number of updates.
class CancelAfter : public IObserver
{
public:
    explicit CancelAfter(int updates) : FLimit(updates) {}
    void Update(const TSubject &) override { ++FUpdates; }
    bool UserCanceled() const override { return FUpdates >= FLimit; }
    int Updates() const { return FUpdates; }

private:
    int FLimit;
    int FUpdates = 0;
};

// A named pipe whose opening for reading is noticed: a watcher keeps trying
// to open the writing end without blocking, which only succeeds while
// someone holds the reading end open. It then closes at once, so a reader
// that did open it gets an empty read instead of hanging.
class FifoWatch
{
public:
    explicit FifoWatch(const QString &path);
    ~FifoWatch();
    bool Opened() const { return FOpened; }

private:
    QByteArray FPath;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FOpened{false};
    std::thread FThread;
};
