/*
 * Tests the API client from the request it writes to the answer or error it hands back. Most tests
 * use the fixture's client and local server: they set a resource, a method and parameters on the
 * request, call Execute, and then look at the server's record or at the client's response. The
 * request object is reused between calls, so a rule checked again and again is that its parameters
 * are empty after Execute, whether that returned or threw. The URI and firewall page rules are
 * tested without a server.
 */
#include "EMVException.h"
#include "EMVNetError.h"
#include "TApiClientFixture.h"
#include "api/TApiSearch.h"
#include "api/TMVFWJSON.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <atomic>
#include <thread>

namespace {
struct TEnvelopeCase
{
    const char *Resource;
    const char *Method;
    // A list and not a map, because the order of the parameters is part of the expected body.
    QList<QPair<QString, QVariant>> Params;
    const char *Path;
    const char *Body;
};
} // namespace

// What travels: the lower-cased path, the envelope with lower-cased names,
// numbers and objects embedded as JSON and other text as strings.
TEST_F(TApiClientFixture, SendsTheEnvelopeAsTheServiceExpects)
{
    // Its JSON text is passed as a parameter below and must arrive as a nested object, not as a
    // quoted string.
    TApiSearch search;
    search.SetFields(QStringLiteral("versao"));
    // In the last row the text "true" under "Ativo" must travel as the bare value true under
    // "ativo", while "lumo" is no JSON and stays a quoted string with its case kept. The method
    // name keeps its case as well. With no parameters at all, "params" is null and not an empty
    // object.
    const QList<TEnvelopeCase> cases = {
        {"Orvalis/ANS_CNES", "GetCNES", {}, "/apis/orvalis/ans_cnes", R"({"method":"GetCNES","params":null})"},
        {"orvalis/ans_operadora", "getansoperadora", {{"OperadoraID", 123456}, {"Tipo", "R"}},
         "/apis/orvalis/ans_operadora",
         R"({"method":"getansoperadora","params":{"operadoraid":123456,"tipo":"R"}})"},
        {"site/aplicativo", "UltimaVersao",
         {{"search", search.ToJSON()}, {"id_aplicativo", "lumo"}, {"tipo_versao", "B"}, {"Ativo", "true"},
          {"Nada", "null"}, {"Texto", "São \"Paulo\""}},
         "/apis/site/aplicativo",
         R"({"method":"UltimaVersao","params":{"search":{"fields":"versao","filter":"","groupby":"","orderby":"","start":0,"count":200,"responseasarray":false},"id_aplicativo":"lumo","tipo_versao":"B","ativo":true,"nada":null,"texto":"São \"Paulo\""}})"},
    };
    // The fixture's server lives through the whole loop, so its record number has to keep pace
    // with the cases; the first request is number 1.
    int n = 0;
    for (const TEnvelopeCase &c : cases) {
        SCOPED_TRACE(c.Resource);
        FClient.Request().SetResourceName(QString::fromLatin1(c.Resource));
        FClient.Request().SetMethodName(QString::fromLatin1(c.Method));
        for (const auto &param : c.Params)
            FClient.Request().AddParam(param.first, param.second);
        FClient.Execute();
        const QJsonObject seen = Recorded(++n);
        EXPECT_EQ(seen.value("method").toString(), "POST");
        EXPECT_EQ(seen.value("path").toString(), QString::fromLatin1(c.Path));
        // Compared as text, so member order, spacing and escapes count, not just the JSON meaning.
        EXPECT_EQ(seen.value("body").toString(), QString::fromUtf8(c.Body));
        const QJsonObject headers = seen.value("headers").toObject();
        EXPECT_EQ(headers.value("content-type").toString(), "application/json; charset=utf-8");
        EXPECT_EQ(headers.value("x-meridov-application").toString(), "LUMO;1.6.9.0");
        EXPECT_EQ(headers.value("authorization").toString(), "Basic " + QByteArray("svc:s3gr3d0").toBase64());
        // If Execute left them behind, the parameters of one case would slip into the body of the
        // next.
        EXPECT_TRUE(FClient.Request().Params().isEmpty());
    }
    // Basic authentication went with the first request: the server never had to ask.
    EXPECT_EQ(FServer->Lines().size(), cases.size());
}

TEST_F(TApiClientFixture, ReadsTheAnswerAndItsRequestId)
{
    FClient.Request().SetResourceName(QStringLiteral("Orvalis/ANS_CNES"));
    FClient.Request().SetMethodName(QStringLiteral("GetCNES"));
    FClient.Request().AddParam(QStringLiteral("cnes"), QStringLiteral("1234567"));
    FClient.Execute();
    EXPECT_FALSE(FClient.Response().HasError());
    EXPECT_TRUE(FClient.Response().RequestID().startsWith("req-"));
    // Two steps are needed: "result" holds an object, which comes back as JSON text, and the field
    // is then taken out of that text.
    const QString result = TMVFWJSON::ExtractFieldFromJSON(QStringLiteral("result"), FClient.Response().Result());
    EXPECT_EQ(TMVFWJSON::ExtractFieldFromJSON(QStringLiteral("razaosocial"), result), QString::fromUtf8("HOSPITAL SÃO LUCAS LTDA"));
}

TEST(TMVFWAPIServerClientURI, IsLowerCasedWholeWithPortAndResource)
{
    TMVFWAPIServerClient client;
    client.SetServer(QStringLiteral("API.Exemplo.COM.br"));
    client.Request().SetResourceName(QStringLiteral("Orvalis/ANS_CNES"));
    // Neither protocol nor port has been set here, so this also fixes the defaults. The port is
    // written out even when it is the usual one for the scheme.
    EXPECT_EQ(client.BuildURI(), "http://api.exemplo.com.br:80/apis/orvalis/ans_cnes");
    client.SetProtocol(1);
    client.SetPort(8443);
    EXPECT_EQ(client.BuildURI(), "https://api.exemplo.com.br:8443/apis/orvalis/ans_cnes");
}

namespace {
struct TFailureCase
{
    const char *Resource;
    const char *User;
    // The slow resource gets 400 so that it times out; the other cases get 10000 so that their own
    // error comes first.
    int ReadTimeout;
    const char *MessageHas;
};
} // namespace

// Every failure is one error that names the API, and the parameters are gone
// after it as after a good call.
TEST_F(TApiClientFixture, FailuresRaiseOneErrorAndClearTheParameters)
{
    // Three different sources of failure: an error status from the server, a refused login, and an
    // answer that does not come in time.
    const QList<TFailureCase> cases = {
        {"erro500", "svc", 10000, "500"},
        {"Orvalis/ANS_CNES", "outro", 10000, "401"},
        {"lento", "svc", 400, "tempo limite"},
    };
    for (const TFailureCase &c : cases) {
        SCOPED_TRACE(c.Resource);
        // User and timeout are set again in each round because the client is the same one;
        // otherwise the wrong user of the second case would still apply in the third.
        FClient.BasicAuthentication().Username = QString::fromLatin1(c.User);
        FClient.Request().SetReadTimeout(c.ReadTimeout);
        FClient.Request().SetResourceName(QString::fromLatin1(c.Resource));
        FClient.Request().SetMethodName(QStringLiteral("GetCNES"));
        // There has to be a parameter, or the check that they were cleared would pass without
        // showing anything.
        FClient.Request().AddParam(QStringLiteral("cnes"), 1234567);
        try {
            FClient.Execute();
            ADD_FAILURE() << "no error";
        } catch (const EMVNetError &e) {
            EXPECT_TRUE(e.message().startsWith("Erro na comunicação com a API ")) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.MessageHas))) << e.what();
        }
        EXPECT_TRUE(FClient.Request().Params().isEmpty());
    }
}

TEST_F(TApiClientFixture, NobodyListeningIsAConnectionError)
{
    // A port that was just free: bound, then let go.
    quint16 port = 0;
    {
        QTcpServer probe;
        // No port is given, so the system picks a free one.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        // Must be read inside the block, while the probe is still listening; the closing brace
        // then releases the port.
        port = probe.serverPort();
    }
    FClient.SetPort(port);
    FClient.Request().SetResourceName(QStringLiteral("site/aplicativo"));
    FClient.Request().AddParam(QStringLiteral("x"), 1);
    try {
        FClient.Execute();
        ADD_FAILURE() << "no error";
    } catch (const EMVNetError &e) {
        EXPECT_TRUE(e.message().contains("Não foi possível conectar ao servidor.")) << e.what();
    }
    EXPECT_TRUE(FClient.Request().Params().isEmpty());
}

TEST_F(TApiClientFixture, AFirewallPageIsAnErrorAnswerNotAnException)
{
    FClient.Request().SetResourceName(QStringLiteral("firewall"));
    FClient.Request().AddParam(QStringLiteral("cnes"), 1);
    FClient.Execute();
    const TMVFWAPIServerResponse &response = FClient.Response();
    // Execute returned normally, so the caller learns of the block only through HasError. The
    // details below make sense only once that is true.
    ASSERT_TRUE(response.HasError());
    EXPECT_EQ(response.ResponseError().StatusErro, 403);
    EXPECT_EQ(response.ResponseError().Code, "Firewall");
    // The page's text is expected without its tags but with its HTML entities left as they are.
    EXPECT_EQ(response.ResponseError().Message,
              "Acesso negado\r\n\r\nA pol&iacute;tica da rede bloqueou este endere&ccedil;o.");
    EXPECT_TRUE(FClient.Request().Params().isEmpty());
    // The user's text puts status and code on the first line and the message after the detail
    // label.
    EXPECT_EQ(response.ResponseError().TextoUsuario(),
              "Status: 403 - Firewall\r\nDetalhe: \r\nAcesso negado\r\n\r\nA pol&iacute;tica da rede bloqueou este "
              "endere&ccedil;o.");
}

// Two things decide: the cache header must report a miss and the body must be an HTML page. The
// last case shows why looking for a doctype is not enough, since a valid JSON answer may carry one
// inside a string.
TEST(TMVFWAPIServerClientFirewall, OnlyAMissWithAnHtmlPageThatIsNoJson)
{
    const QString page = QStringLiteral("<!doctype html><html><title>x</title><body>bloqueado</body></html>");
    EXPECT_TRUE(TMVFWAPIServerClient::IsFirewallPage(QStringLiteral("MISS from squid"), page));
    EXPECT_FALSE(TMVFWAPIServerClient::IsFirewallPage(QStringLiteral("HIT from squid"), page));
    EXPECT_FALSE(TMVFWAPIServerClient::IsFirewallPage(QStringLiteral("MISS"), QStringLiteral("{\"result\":null}")));
    EXPECT_FALSE(TMVFWAPIServerClient::IsFirewallPage(QStringLiteral("MISS"),
                                                      QStringLiteral("{\"result\":\"<!DOCTYPE html>\"}")));
}

TEST_F(TApiClientFixture, ACancelStopsAWaitingCall)
{
    // Atomic because the other thread writes it while the client reads it. The client is given a
    // pointer, so the flag must outlive the call.
    std::atomic_bool cancel{false};
    FClient.SetCancelFlag(&cancel);
    FClient.Request().SetResourceName(QStringLiteral("lento"));
    FClient.Request().AddParam(QStringLiteral("cnes"), 1);
    std::thread canceller([&cancel] {
        // The delay lets Execute get as far as waiting for the slow resource, so the cancel
        // interrupts a running call and not one that has yet to start.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    // EXPECT and not ASSERT: leaving the test here would destroy a thread that was never joined,
    // and that ends the whole program.
    EXPECT_THROW(FClient.Execute(), EMVCanceled);
    canceller.join();
    EXPECT_TRUE(FClient.Request().Params().isEmpty());
}
