/*
 * Sends a mail message over SMTP with libcurl. Send builds the complete MIME text first, then
 * describes server, login, envelope and upload to curl, and finally runs the transfer, during
 * which curl pulls the text through ReadUpload. The buffers and the recipient list are locals of
 * Send that curl reads while it works, so they must live until Perform returns. Failures are
 * sorted into two user messages by IsConnectionOrLoginFailure.
 */
#include "TMVClientSmtp.h"

#include "EMVNetError.h"
#include "MVEnvironment.h"
#include "TMVFWCurl.h"
#include "TMVMailMime.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUrl>
#include <cstring>

namespace {
struct TUpload
{
    // A reference, not a copy: the bytes must outlive the transfer.
    const QByteArray &Data;
    qsizetype Sent = 0;
};

size_t ReadUpload(char *buffer, size_t size, size_t count, void *source)
{
    auto *upload = static_cast<TUpload *>(source);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(upload->Data.size() - upload->Sent);
    // Hands over at most what curl's buffer holds. With 40000 bytes and room for 16384, the calls
    // give 16384, 16384 and 7232; a further call gives 0, which curl takes as the end of the data.
    const size_t n = qMin(room, left);
    std::memcpy(buffer, upload->Data.constData() + upload->Sent, n);
    upload->Sent += static_cast<qsizetype>(n);
    return n;
}

QByteArray Boundary()
{
    // Eighteen bytes make exactly 24 Base64 characters without padding, so the boundary is 31
    // characters long, under MIME's limit of 70. Neither Base64 nor quoted-printable output can
    // contain "=_".
    QByteArray random(18, '\0');
    for (char &c : random)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return "=_lumo_" + random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Only picks the wording of the error. A code not listed here is reported as the server refusing
// the message.
bool IsConnectionOrLoginFailure(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_AUTH_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
        return true;
    default:
        return false;
    }
}
} // namespace

TMVClientSmtp::TMVClientSmtp(const QString &host, int port)
    : FHost(host)
    , FPort(port)
{
}

// Success returns true and each failure leaves as an exception, so callers need a catch rather
// than a test for false.
bool TMVClientSmtp::Send(const TMVMailMessage &message)
{
    const QString user = FCredentials.UserName.trimmed();
    // A blank sender name or address falls back to the login name.
    const QString senderName = message.From.DisplayName.trimmed().isEmpty() ? user : message.From.DisplayName;
    const QString senderAddress = message.From.Address.trimmed().isEmpty() ? user : message.From.Address.trimmed();
    // Built before connecting: a missing attachment stops here.
    const QByteArray mime = TMVMailMime::Build(message, senderName, senderAddress, QDateTime::currentDateTime(),
                                               Boundary());

    TMVFWCurl curl;
    curl.SetLimits(FLimits);
    curl.SetExtraCAFile(FExtraCAFile);
    CURL *h = curl.Handle();
    // The path of the address is the name said in EHLO.
    const QByteArray url = QStringLiteral("%1://%2:%3/%4")
                               .arg(FEnableSSL ? QStringLiteral("smtps") : QStringLiteral("smtp"), FHost.trimmed())
                               .arg(FPort)
                               .arg(QString::fromLatin1(HeloName))
                               .toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // With CURLUSESSL_ALL curl gives up when it cannot get TLS, instead of going on in clear.
    curl_easy_setopt(h, CURLOPT_USE_SSL,
                     static_cast<long>(FEnableSSL || FRequireStartTLS ? CURLUSESSL_ALL : CURLUSESSL_NONE));

    const QByteArray userBytes = user.toUtf8();
    QByteArray password = FCredentials.Password.trimmed().toUtf8();
    // Without a user name no login is set up at all.
    if (!userBytes.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, userBytes.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray from = '<' + senderAddress.toUtf8() + '>';
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_slist *recipients = nullptr;
    // The server delivers by this envelope list and not by the message's headers, so the BCC
    // addresses must be in it too.
    for (const QList<TMVMailAddress> *list : {&message.To, &message.CC, &message.BCC}) {
        for (const TMVMailAddress &address : *list)
            recipients = curl_slist_append(recipients, ('<' + address.Address.trimmed().toUtf8() + '>').constData());
    }
    // curl keeps only the pointer to the list, so it is freed on leaving Send, by return or by
    // exception, and not before.
    struct TFreeList
    {
        curl_slist *List;
        ~TFreeList() { curl_slist_free_all(List); }
    } freeRecipients{recipients};
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);

    TUpload upload{mime};
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadUpload);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mime.size()));

    CURLcode code;
    // Perform can fail by a returned code or by throwing EMVNetError. Both paths wipe the local
    // password bytes before going on.
    try {
        code = curl.Perform();
    } catch (const EMVNetError &e) {
        password.fill('\0');
        throw EMVNetError(QStringLiteral("Falha de autenticação, verifique as configurações do SMTP.")
                          + MVEnvironment::NewLine(2) + e.message());
    }
    password.fill('\0');
    if (code == CURLE_OK)
        return true;
    if (IsConnectionOrLoginFailure(code))
        throw EMVNetError(QStringLiteral("Falha de autenticação, verifique as configurações do SMTP.")
                          + MVEnvironment::NewLine(2) + curl.ErrorText(code));
    throw EMVNetError(QStringLiteral("O servidor SMTP não aceitou a mensagem.") + MVEnvironment::NewLine(2)
                      + curl.ErrorText(code));
}
