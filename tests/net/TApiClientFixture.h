#pragma once

#include "TLocalPeer.h"
#include "api/TMVFWAPIServerClient.h"

#include <gtest/gtest.h>
#include <memory>

// A client pointed at a fresh API stand-in on 127.0.0.1 that asks for the
// service account "svc" / "s3gr3d0".
class TApiClientFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FServer = std::make_unique<TLocalPeer>(QStringLiteral("api_server.py"), ServerArguments());
        ASSERT_TRUE(FServer->Started()) << FServer->Error().toStdString();
        FClient.SetServer(QStringLiteral("127.0.0.1"));
        FClient.SetPort(FServer->Port());
        FClient.BasicAuthentication().Username = QStringLiteral("svc");
        FClient.BasicAuthentication().Password = QStringLiteral("s3gr3d0");
        FClient.Request().SetProductKey(QStringLiteral("LUMO"));
        FClient.Request().SetProductVersion(QStringLiteral("1.6.9.0"));
    }

    virtual QStringList ServerArguments() const
    {
        return {QStringLiteral("--usuario"), QStringLiteral("svc:s3gr3d0"), QStringLiteral("--lento"),
                QStringLiteral("20")};
    }

    // The last request the server saw (waits for the n-th).
    QJsonObject Recorded(int n)
    {
        const QList<QJsonObject> lines = FServer->Lines(n);
        return lines.size() >= n ? lines.at(n - 1) : QJsonObject();
    }

    std::unique_ptr<TLocalPeer> FServer;
    TMVFWAPIServerClient FClient;
};
