/*
 * Checks how API calls behave with an HTTP proxy in between. The fixture starts a second local
 * peer as the proxy, next to the API server of its base class, and points the client at it. Each
 * test then compares the lines recorded by both peers, which tells whether a call was forwarded,
 * refused or sent directly.
 */
#include "EMVNetError.h"
#include "TApiClientFixture.h"

namespace {
class TApiProxyFixture : public TApiClientFixture
{
protected:
    void SetUp() override
    {
        TApiClientFixture::SetUp();
        FProxy = std::make_unique<TLocalPeer>(QStringLiteral("http_proxy.py"),
                                              QStringList{QStringLiteral("--usuario"), QStringLiteral("px:pxsenha")});
        ASSERT_TRUE(FProxy->Started()) << FProxy->Error().toStdString();
        FClient.Proxy().Enabled = true;
        FClient.Proxy().Host = QStringLiteral("127.0.0.1");
        FClient.Proxy().Port = FProxy->Port();
        FClient.Proxy().Username = QStringLiteral("px");
        FClient.Proxy().Password = QStringLiteral("pxsenha");
    }

    void Call()
    {
        FClient.Request().SetResourceName(QStringLiteral("Orvalis/ANS_CNES"));
        FClient.Request().SetMethodName(QStringLiteral("GetCNES"));
        FClient.Request().AddParam(QStringLiteral("cnes"), QStringLiteral("1234567"));
        FClient.Execute();
    }

    std::unique_ptr<TLocalPeer> FProxy;
};
} // namespace

TEST_F(TApiProxyFixture, CallsGoThroughTheProxyWithItsCredentials)
{
    // Two calls show that the credentials go with a later call as well as with the first.
    Call();
    Call();
    const QList<QJsonObject> seen = FProxy->Lines(2);
    ASSERT_EQ(seen.size(), 2);
    for (const QJsonObject &line : seen) {
        EXPECT_EQ(line.value("kind").toString(), "forward");
        EXPECT_TRUE(line.value("auth").toBool());
        EXPECT_TRUE(line.value("target").toString().endsWith("/apis/orvalis/ans_cnes"));
    }
    // Both peers count two, so each forwarded call reached the server once.
    EXPECT_EQ(FServer->Lines(2).size(), 2);
    EXPECT_TRUE(FClient.Response().Result().contains("HOSPITAL"));
}

TEST_F(TApiProxyFixture, RefusedProxyCredentialsStopTheCallBeforeTheServer)
{
    FClient.Proxy().Password = QStringLiteral("errada");
    try {
        Call();
        ADD_FAILURE() << "no error";
    } catch (const EMVNetError &e) {
        EXPECT_TRUE(e.message().contains("407")) << e.what();
    }
    // The proxy does record the refused attempt, marked as not authenticated, while the server
    // below sees nothing.
    EXPECT_FALSE(FProxy->Lines(1).first().value("auth").toBool());
    EXPECT_TRUE(FServer->Lines(0, 300).isEmpty());
}

TEST_F(TApiProxyFixture, ADisabledProxyIsNotUsed)
{
    // Host, port and credentials stay filled in, so this flag alone must decide.
    FClient.Proxy().Enabled = false;
    Call();
    EXPECT_TRUE(FProxy->Lines(0, 300).isEmpty());
    EXPECT_EQ(FServer->Lines(1).size(), 1);
}
