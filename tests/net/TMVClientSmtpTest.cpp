/*
 * Drives the SMTP client against a scripted local server and compares what that server recorded
 * with what the client was asked to send. The tests that need a server start a TLocalPeer, point
 * the client at its port, send, and then read the peer's JSON event lines, mostly through Events.
 * Failures are checked from both ends: the text of the exception on the client side and the
 * absence of events on the server side. The server has to be started before the client is built,
 * because its port is known only then.
 */
#include "EMVException.h"
#include "EMVNetError.h"
#include "TLocalPeer.h"
#include "TSmtpCertificate.h"
#include "mail/TMVClientSmtp.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The server is told to accept this login and the clients present it, so both sides agree unless a
// case brings its own password.
const QString Usuario = QStringLiteral("conta@operadora.com.br");
const QString Senha = QStringLiteral("Senh@Secreta-42");

// One connection attempt: how the server is started, how the client is set up, and what both sides
// must show afterwards.
struct TSmtpCase
{
    const char *Name;
    const char *ServerMode; // plain, starttls, ssl
    bool ClientSSL;
    bool ClientStartTLS;
    bool TrustCertificate;
    const char *Password;
    bool Delivered;
    // Looked at only when Delivered is false. It is decoded as UTF-8 because some of the expected
    // texts have accents.
    const char *ErrorHas;
    // Whether the server may see an authentication at all, and if so over TLS.
    bool AuthSeen;
};

// Filters the peer's lines by their "event" member and keeps their order. The first test calls it
// for messages and then for logins on the same server, which works only if Lines hands back lines
// that were already read once.
QList<QJsonObject> Events(TLocalPeer &server, const char *kind, int wait)
{
    QList<QJsonObject> found;
    for (const QJsonObject &line : server.Lines(0, wait)) {
        if (line.value("event").toString() == QLatin1String(kind))
            found.append(line);
    }
    return found;
}

// The sender address differs from the login account on purpose, and the accent in the body makes
// it more than plain ASCII.
TMVMailMessage SimpleMessage()
{
    TMVMailMessage message;
    message.From = {QStringLiteral("backup@operadora.com.br"), QStringLiteral("Operadora"), {}, {}};
    message.To = TMVMailMessage::SplitAddresses(QStringLiteral("suporte@meridov.com.br"));
    message.Subject = QStringLiteral("Teste");
    message.Body = QStringLiteral("Olá");
    return message;
}
} // namespace

// The connection types against servers that offer them or not. With "TLS"
// the password never goes out before STARTTLS; a server without it is
// refused before any credential crosses.
TEST(TMVClientSmtp, ConnectionTypesAndWhereThePasswordTravels)
{
    // One certificate and key pair serves all the cases. Whether a client trusts it is decided
    // case by case further down.
    TSmtpCertificate certificate;
    ASSERT_TRUE(certificate.Made());
    // Take the second row: the server runs plain while the client demands STARTTLS, so nothing is
    // delivered, the error must mention STARTTLS and no login may be recorded. The wrong password
    // row is the only refused one with AuthSeen true, since there the TLS session is up and the
    // login itself is what fails.
    const QList<TSmtpCase> cases = {
        {"TLS com STARTTLS", "starttls", false, true, true, "Senh@Secreta-42", true, "", true},
        {"TLS sem STARTTLS no servidor", "plain", false, true, true, "Senh@Secreta-42", false, "STARTTLS", false},
        {"SSL", "ssl", true, false, true, "Senh@Secreta-42", true, "", true},
        {"TLS com certificado desconhecido", "starttls", false, true, false, "Senh@Secreta-42", false,
         "conexão segura", false},
        {"SSL contra servidor sem TLS", "plain", true, false, true, "Senh@Secreta-42", false, "", false},
        {"TLS com senha errada", "starttls", false, true, true, "outra", false, "Usuário ou senha", true},
        {"Nenhum", "plain", false, false, false, "Senh@Secreta-42", true, "", true},
    };
    for (const TSmtpCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new server for each case keeps the recorded events apart; with a shared one, the
        // message count of 1 or 0 below would include earlier cases.
        TLocalPeer server(QStringLiteral("smtp_server.py"),
                          {QStringLiteral("--modo"), QString::fromLatin1(c.ServerMode), QStringLiteral("--cert"),
                           certificate.Cert(), QStringLiteral("--key"), certificate.Key(), QStringLiteral("--usuario"),
                           Usuario + QLatin1Char(':') + Senha});
        ASSERT_TRUE(server.Started()) << server.Error().toStdString();
        // The blanks around the address are deliberate: the client has to cope with them for any
        // case to connect.
        TMVClientSmtp client(QStringLiteral(" 127.0.0.1 "), server.Port());
        client.Credentials() = {Usuario, QString::fromLatin1(c.Password)};
        client.SetEnableSSL(c.ClientSSL);
        client.SetRequireStartTLS(c.ClientStartTLS);
        client.SetLimits({5000, 5000, nullptr});
        // Without this the client does not know the test certificate, and that is what makes the
        // unknown certificate case fail before the login.
        if (c.TrustCertificate)
            client.SetExtraCAFile(certificate.Cert());
        if (c.Delivered) {
            EXPECT_TRUE(client.Send(SimpleMessage()));
        } else {
            try {
                client.Send(SimpleMessage());
                // ADD_FAILURE records the failure and carries on, so the server side checks below
                // still run and show what crossed.
                ADD_FAILURE() << "sent";
            } catch (const EMVNetError &e) {
                // The refusals share this opening, followed by a blank line and then the
                // particular reason.
                EXPECT_TRUE(e.message().startsWith("Falha de autenticação, verifique as configurações do SMTP.\r\n\r\n"))
                    << e.what();
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.ErrorHas))) << e.what();
            }
        }
        // A delivery ends the wait with an event to find, but an absence can only be shown by
        // waiting a while, so the refused cases use a short limit to keep the test quick.
        const QList<QJsonObject> messages = Events(server, "message", c.Delivered ? 5000 : 300);
        EXPECT_EQ(messages.size(), c.Delivered ? 1 : 0);
        // No further wait is needed: a login comes before the message in an SMTP session, and the
        // call above has already waited.
        const QList<QJsonObject> auths = Events(server, "auth", 0);
        EXPECT_EQ(!auths.isEmpty(), c.AuthSeen);
        for (const QJsonObject &auth : auths) {
            // Only "Nenhum" may log in without TLS, as its name says.
            if (c.ClientSSL || c.ClientStartTLS) {
                EXPECT_TRUE(auth.value("tls").toBool());
            }
            EXPECT_EQ(auth.value("login").toString(), Usuario);
        }
        for (const QJsonObject &message : messages) {
            // Either kind of client encryption must leave the message marked as received over TLS;
            // with neither, the mark must be false.
            EXPECT_EQ(message.value("tls").toBool(), c.ClientSSL || c.ClientStartTLS);
            EXPECT_EQ(message.value("helo").toString(), "meridov");
        }
    }
}

TEST(TMVClientSmtp, DeliversSendersRecipientsSubjectBodyAndAttachmentsExactly)
{
    // No mode or certificate is passed, and the client below keeps its own connection defaults, so
    // this test is about content and not about encryption.
    TLocalPeer server(QStringLiteral("smtp_server.py"),
                      {QStringLiteral("--usuario"), Usuario + QLatin1Char(':') + Senha});
    ASSERT_TRUE(server.Started()) << server.Error().toStdString();
    QTemporaryDir dir;
    QByteArray binary;
    // 7919 is odd, so the products run through all 256 byte values in every 256 steps: i = 0 gives
    // 0, i = 1 gives 239. The attachment therefore holds zero bytes, line breaks and high bytes,
    // which a text-minded encoding would damage.
    for (int i = 0; i < 70000; ++i)
        binary.append(static_cast<char>((i * 7919) % 256));
    const QString arquivo = dir.filePath(QStringLiteral("backup março.rpsk"));
    {
        // The inner block closes the file, which flushes the bytes to disk before Send has to read
        // them.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(binary);
    }
    TMVMailMessage message;
    // Only the display name is given. The envelope and the From header must both take the address
    // from the credentials.
    message.From = {QString(), QStringLiteral("Operadora São João"), {}, {}};
    message.ReplyTo = QStringLiteral("resposta@operadora.com.br");
    // The semicolon at the end must not yield an empty recipient; the server is expected to see
    // exactly four in total.
    message.To = TMVMailMessage::SplitAddresses(QStringLiteral("a@x.com.br; b@x.com.br;"));
    message.CC = TMVMailMessage::SplitAddresses(QStringLiteral("c@x.com.br"));
    // Blind copies belong in the envelope recipients but not in the headers, and both are checked
    // below.
    message.BCC = TMVMailMessage::SplitAddresses(QStringLiteral("oculto@x.com.br"));
    // The double space and the long dash must survive header encoding and folding, since the
    // subject is compared whole.
    message.Subject = QStringLiteral("Backup LUMO  15/12/2026 – competência");
    message.Body = QStringLiteral("Registro ANS: 12345-6<br>Ação concluída");
    message.IsBodyHtml = true;
    message.Priority = TMailPriority::mpyLow;
    // The first attachment is read from its path, the second carries its content as Base64 under a
    // plain name, and the third is blank and must add nothing. With the body that makes three
    // parts.
    message.Attachments = {{arquivo, QString()},
                           {QStringLiteral("relatório.txt"), QString::fromLatin1(QByteArray("linha 1\nlinha 2").toBase64())},
                           {QString(), QString()}};
    TMVClientSmtp client(QStringLiteral("127.0.0.1"), server.Port());
    client.Credentials() = {Usuario, Senha};
    ASSERT_TRUE(client.Send(message));

    const QList<QJsonObject> messages = Events(server, "message", 5000);
    // This has to be an ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(messages.size(), 1);
    const QJsonObject got = messages.first();
    // A blank sender address is the account's.
    EXPECT_EQ(got.value("from").toString(), Usuario);
    // The order matters too: To, then CC, then BCC.
    EXPECT_EQ(got.value("rcpt").toArray().toVariantList(),
              QVariantList({"a@x.com.br", "b@x.com.br", "c@x.com.br", "oculto@x.com.br"}));
    const QJsonObject parsed = got.value("parsed").toObject();
    const QJsonObject headers = parsed.value("headers").toObject();
    EXPECT_EQ(headers.value("from").toString(), "Operadora São João <" + Usuario + ">");
    EXPECT_EQ(headers.value("to").toString(), "a@x.com.br, b@x.com.br");
    EXPECT_EQ(headers.value("cc").toString(), "c@x.com.br");
    EXPECT_FALSE(headers.contains("bcc"));
    EXPECT_EQ(headers.value("reply-to").toString(), "resposta@operadora.com.br");
    EXPECT_EQ(headers.value("subject").toString(), message.Subject);
    // Low priority is written as 5 in this header.
    EXPECT_EQ(headers.value("x-priority").toString(), "5");
    EXPECT_EQ(parsed.value("multipart").toString(), "multipart/mixed");

    const QJsonArray parts = parsed.value("parts").toArray();
    ASSERT_EQ(parts.size(), 3);
    // Contents arrive as Base64 because raw bytes do not fit in JSON. The size assertion above
    // keeps the indexes 0 to 2 within the array.
    auto data = [&parts](int i) { return QByteArray::fromBase64(parts.at(i).toObject().value("data").toString().toLatin1()); };
    EXPECT_EQ(parts.at(0).toObject().value("type").toString(), "text/html");
    EXPECT_EQ(parts.at(0).toObject().value("charset").toString().toLower(), "utf-8");
    EXPECT_EQ(QString::fromUtf8(data(0)), message.Body);
    EXPECT_EQ(parts.at(1).toObject().value("filename").toString(), QString::fromUtf8("backup março.rpsk"));
    EXPECT_EQ(data(1), binary);
    EXPECT_EQ(parts.at(2).toObject().value("filename").toString(), QString::fromUtf8("relatório.txt"));
    EXPECT_EQ(data(2), QByteArray("linha 1\nlinha 2"));
    // The password never appears in what the server stored.
    EXPECT_FALSE(QByteArray::fromBase64(got.value("data").toString().toLatin1()).contains(Senha.toUtf8()));
}

TEST(TMVClientSmtp, AMissingAttachmentStopsBeforeConnecting)
{
    TLocalPeer server(QStringLiteral("smtp_server.py"));
    ASSERT_TRUE(server.Started());
    TMVMailMessage message = SimpleMessage();
    message.Attachments = {{QStringLiteral("/nao/existe/backup.rpsk"), QString()}};
    TMVClientSmtp client(QStringLiteral("127.0.0.1"), server.Port());
    try {
        client.Send(message);
        ADD_FAILURE() << "sent";
    } catch (const EMVException &e) {
        // The whole message is compared, so the SMTP configuration prefix of the other failures
        // must not be put in front of this one.
        EXPECT_EQ(e.message(), QString::fromUtf8("Anexo de arquivo não encontrado: /nao/existe/backup.rpsk"));
    }
    // Not a single line, not even for a connection, may be recorded during the wait.
    EXPECT_TRUE(server.Lines(0, 300).isEmpty());
}

TEST(TMVClientSmtp, NoServerIsAnAuthenticationFailureWithTheReason)
{
    // The test counts on nothing listening on port 1 of the local machine, so the connection
    // itself fails.
    TMVClientSmtp client(QStringLiteral("127.0.0.1"), 1);
    client.Credentials() = {Usuario, Senha};
    try {
        client.Send(SimpleMessage());
        ADD_FAILURE() << "sent";
    } catch (const EMVNetError &e) {
        EXPECT_TRUE(e.message().startsWith("Falha de autenticação, verifique as configurações do SMTP.\r\n\r\n"));
        EXPECT_TRUE(e.message().contains("Não foi possível conectar")) << e.what();
        // The credentials are set above just for this check: the error text may be shown to a user
        // and must not carry the password.
        EXPECT_FALSE(e.message().contains(Senha));
    }
}
