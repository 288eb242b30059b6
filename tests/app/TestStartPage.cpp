/*
 * Checks the start page from the building of its address to what the window shows. A small local
 * HTTP server plays the real one: each test sets its reply, opens the window through ShowPage()
 * and waits for LoadFinished, whose argument tells whether the page came. Links are followed with
 * a TestUrlCatcher in place of the user's browser. The spy is attached after the window is shown,
 * so the tests rely on the result arriving later through the event loop, even when there is no
 * address to load.
 */
#include "TestUrlCatcher.h"

#include <inicio/TQBFWFrmPaginaInicial.h>
#include <inicio/TQBFWPaginaInicial.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// A small HTTP server on loopback: answers every request with Status and
// Body, or never answers when Silent.
class PageServer : public QObject
{
    Q_OBJECT

public:
    // These fields are read when a request arrives and not when the server is built, so a test can
    // change the reply between two loads.
    QByteArray Status = "200 OK";
    QByteArray Body;
    bool Silent = false;
    // Holds the first line of each request, such as "GET /inicio/index.php?... HTTP/1.1",
    // including those left without an answer.
    QList<QByteArray> Requests;

    PageServer()
    {
        // Port 0 lets the system choose a free port, which Base() then reads back.
        FServer.listen(QHostAddress::LocalHost, 0);
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            // More than one connection may be waiting when the signal is handled, so the loop
            // takes them until none is left.
            while (QTcpSocket *socket = FServer.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    Requests << request.left(request.indexOf("\r\n"));
                    // The connection stays open without a byte sent, so only the page's own time
                    // limit can end the load.
                    if (Silent)
                        return;
                    // Content-Length counts bytes, and Body is a byte array, so its size is right
                    // for accented UTF-8 text too.
                    socket->write("HTTP/1.1 " + Status + "\r\nContent-Type: text/html; charset=utf-8\r\n"
                                  "Content-Length: " + QByteArray::number(Body.size())
                                  + "\r\nConnection: close\r\n\r\n" + Body);
                    // Closes only after the pending reply has been written.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/inicio/").arg(FServer.serverPort()); }

private:
    QTcpServer FServer;
};


std::unique_ptr<TQBFWFrmPaginaInicial> ShowPage(const QUrl &address)
{
    auto page = std::make_unique<TQBFWFrmPaginaInicial>();
    page->SetFreeOnExit(false);
    page->SetAddress(address);
    page->show();
    return page;
}

} // namespace

TEST(StartPage, AddressCarriesTheProductKeyAndVersion)
{
    const QUrl url = TQBFWPaginaInicial(QStringLiteral("https://inicio.example/lumo"), QStringLiteral("LUMO"),
                                        QStringLiteral("1.6.9.0"))
                         .Address();
    // The product name goes in as LUMO and comes out as lumo, and a slash is put between the
    // server address and index.php.
    EXPECT_EQ(url.toString(), QStringLiteral("https://inicio.example/lumo/index.php?app_key=lumo&app_version=1.6.9.0"));
    EXPECT_FALSE(TQBFWPaginaInicial(QString(), QStringLiteral("lumo"), QStringLiteral("1")).Address().isValid());
    EXPECT_EQ(TQBFWPaginaInicial::GetStartPageName(QStringLiteral("/opt/lumo"), QStringLiteral("LUMO")),
              QStringLiteral("/opt/lumo/lumo-startpage.html"));
}

TEST(StartPage, LoadsThePageAndOpensItsLinksInTheUsersBrowser)
{
    PageServer server;
    server.Body = "<html><body><h1>Bem-vindo</h1><a href=\"novidades.html\">Novidades</a></body></html>";
    TestUrlCatcher catcher;
    const QUrl address = TQBFWPaginaInicial(server.Base(), QStringLiteral("lumo"), QStringLiteral("1.6.9.0")).Address();
    auto page = ShowPage(address);
    // The first argument of the recorded signal is the success flag, read below as at(0).at(0).
    QSignalSpy finished(page.get(), &TQBFWFrmPaginaInicial::LoadFinished);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_TRUE(page->Browser()->toPlainText().contains(QStringLiteral("Bem-vindo")));
    ASSERT_EQ(server.Requests.size(), 1);
    EXPECT_TRUE(server.Requests.at(0).startsWith("GET /inicio/index.php?app_key=lumo&app_version=1.6.9.0 "));

    // The link is relative and has to be resolved against the page's address: /inicio/index.php
    // with novidades.html gives /inicio/novidades.html.
    emit page->Browser()->anchorClicked(QUrl(QStringLiteral("novidades.html")));
    ASSERT_EQ(catcher.Opened.size(), 1);
    EXPECT_EQ(catcher.Opened.at(0).toString(), server.Base() + QStringLiteral("novidades.html"));
    EXPECT_TRUE(page->Browser()->toPlainText().contains(QStringLiteral("Bem-vindo"))); // still there
}

TEST(StartPage, DefaultPageWhenThePageCannotBeHad)
{
    PageServer failing;
    failing.Status = "500 Internal Server Error";
    failing.Body = "falhou";
    PageServer silent;
    silent.Silent = true;
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    // The port is read while the server still listens, since a closed one reports 0. Once it is
    // closed nothing listens there and a connection is refused.
    const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();

    const struct
    {
        const char *Name;
        QString Server;
    } cases[] = {
        {"no server configured", QString()},
        {"server error", failing.Base()},
        {"connection refused", refused},
        {"no answer within four seconds", silent.Base()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        auto page = ShowPage(TQBFWPaginaInicial(c.Server, QStringLiteral("lumo"), QStringLiteral("1")).Address());
        QSignalSpy finished(page.get(), &TQBFWFrmPaginaInicial::LoadFinished);
        // The window's own limit plus six seconds, so the silent server runs into the window's
        // limit and not into the test's.
        ASSERT_TRUE(finished.wait(TQBFWFrmPaginaInicial::LoadTimeoutMs + 6000));
        EXPECT_FALSE(finished.at(0).at(0).toBool());
        EXPECT_FALSE(page->IsLoaded());
        EXPECT_TRUE(page->IsDefaultPageShown());
        EXPECT_EQ(page->Browser()->toPlainText().trimmed(), QStringLiteral("Não foi possível exibir a página"));
    }
}

TEST(StartPage, ReloadFetchesThePageAgain)
{
    PageServer server;
    server.Body = "<p>primeira</p>";
    auto page = ShowPage(TQBFWPaginaInicial(server.Base(), QStringLiteral("lumo"), QStringLiteral("1")).Address());
    QSignalSpy finished(page.get(), &TQBFWFrmPaginaInicial::LoadFinished);
    ASSERT_TRUE(finished.wait(10000));
    server.Body = "<p>segunda</p>";
    page->Recarregar();
    // The spy still holds the first load, but wait() returns true only for a further signal, so
    // this really waits for the second one.
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(server.Requests.size(), 2);
    EXPECT_TRUE(page->Browser()->toPlainText().contains(QStringLiteral("segunda")));
}

#include "TestStartPage.moc"
