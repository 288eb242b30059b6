/*
 * Posts one JSON call over HTTP or HTTPS and sorts the outcome into a stored response or an
 * exception. Execute empties the response, runs Perform and has the request's parameters cleared
 * at the end, so callers set them anew for each call. Perform uses a fresh TMVFWCurl each time;
 * the append callbacks collect body and headers in local buffers, which are examined after the
 * transfer ends. An HTML page received in place of the API's answer is recognised by
 * IsFirewallPage and stored as an error with its text.
 */
#include "TMVFWAPIServerClient.h"

#include "EMVNetError.h"
#include "MVEnvironment.h"
#include "TMVFWCurl.h"
#include "TMVFWJSON.h"

#include <QRegularExpression>

namespace {
const QString ErroComunicacao = QStringLiteral("Erro na comunicação com a API ");

// Clears the request's parameters however the call ends.
struct TClearParams
{
    TMVFWAPIServerRequest &Request;
    ~TClearParams() { Request.ClearParams(); }
};

// libcurl delivers the body in pieces, so each one is appended. Returning any count other than the
// bytes received would abort the transfer.
size_t AppendBody(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// The header lines of the latest answer, with its status line first.
struct THeaderLines
{
    QList<QByteArray> Lines;
};

size_t AppendHeader(char *data, size_t size, size_t count, void *target)
{
    auto *headers = static_cast<THeaderLines *>(target);
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    // A new status line (after a proxy's "200 Connection established" or a
    // "100 Continue") starts the headers over.
    if (line.startsWith("HTTP/"))
        headers->Lines.clear();
    // The blank line that closes a header block is empty after trimming and is left out.
    if (!line.isEmpty())
        headers->Lines.append(line);
    return size * count;
}
} // namespace

QString TMVFWAPIServerClient::BuildURI() const
{
    const QString scheme = FProtocol == 0 ? QStringLiteral("HTTP") : QStringLiteral("HTTPS");
    return QStringLiteral("%1://%2:%3/apis/%4").arg(scheme, FServer).arg(FPort).arg(FRequest.ResourceName()).toLower();
}

void TMVFWAPIServerClient::Execute()
{
    // Declared before the try block, so its destructor clears the parameters on a normal return
    // and on every exception.
    TClearParams clear{FRequest};
    FResponse.Clear();
    try {
        Perform();
    } catch (const EMVCanceled &) {
        // Caught first so that a cancellation reaches the caller unchanged, without the
        // communication error prefix.
        throw;
    } catch (const EMVException &e) {
        throw EMVNetError(ErroComunicacao + e.message());
    }
}

void TMVFWAPIServerClient::Perform()
{
    FRequest.SetURI(BuildURI());
    const QByteArray body = FRequest.BuildContent();
    const QByteArray url = FRequest.URI().toUtf8();

    TMVFWCurl curl;
    curl.SetLimits({FRequest.TimeOut(), FRequest.ReadTimeout(), FCancel});
    curl.SetProxy(FProxy);
    curl.SetExtraCAFile(FExtraCAFile);
    CURL *h = curl.Handle();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // libcurl does not copy this data; body has to stay alive and unchanged until Perform returns.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
    // The explicit size keeps libcurl from measuring the body as a zero-terminated string.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));

    // Works on a copy, so the headers added below do not stay in the request.
    QMap<QString, QString> headers = FRequest.Header();
    headers.insert(QStringLiteral("content-type"), QStringLiteral("application/json; charset=utf-8"));
    headers.insert(QStringLiteral("x-meridov-application"), FRequest.ProductKey() + QLatin1Char(';') + FRequest.ProductVersion());
    // curl_slist_append copies each text, so the temporary byte arrays may go at once.
    curl_slist *list = nullptr;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        list = curl_slist_append(list, (it.key().toLower() + QStringLiteral(": ") + it.value()).toUtf8().constData());
    // Never "Expect: 100-continue": the body goes with the request.
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    // libcurl uses the list during the transfer, so it is freed only when this function ends,
    // including by an exception.
    struct TFreeList
    {
        curl_slist *List;
        ~TFreeList() { curl_slist_free_all(List); }
    } freeList{list};

    // Basic authentication goes with the first request, unasked.
    const QByteArray user = FBasicAuthentication.Username.trimmed().toUtf8();
    QByteArray password = FBasicAuthentication.Password.toUtf8();
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }

    QByteArray answer;
    THeaderLines headerLines;
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &AppendHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &headerLines);

    const CURLcode code = curl.Perform();
    password.fill('\0');
    if (code != CURLE_OK)
        throw EMVNetError(curl.ErrorText(code));

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    FResponse.SetHttpStatus(static_cast<int>(status));
    const QString statusLine = headerLines.Lines.isEmpty() ? QString() : QString::fromUtf8(headerLines.Lines.first());
    // Checked before the body is stored: for such an answer the response keeps the status but no
    // result. The reason is the server's own line, such as "HTTP/1.1 500 Internal Server Error".
    if (status >= 400)
        throw EMVNetError(statusLine.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : statusLine);

    const QString result = QString::fromUtf8(answer);
    FResponse.SetResult(result);
    for (qsizetype i = 1; i < headerLines.Lines.size(); ++i) {
        const QByteArray &line = headerLines.Lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QString name = QString::fromUtf8(line.left(colon)).trimmed().toLower();
        const QString value = QString::fromUtf8(line.mid(colon + 1)).trimmed();
        // The result keeps the page as received, and only the error message gets the readable
        // text. Reading stops here, so later headers, possibly the request id too, are not stored.
        if (name == QLatin1String("x-cache") && IsFirewallPage(value, result)) {
            FResponse.SetHasError(true);
            FResponse.ResponseError().StatusErro = 403;
            FResponse.ResponseError().Code = QStringLiteral("Firewall");
            FResponse.ResponseError().Message = ReadablePageText(result);
            break;
        }
        FResponse.Header().insert(name, value);
    }
    FResponse.SetRequestID(FResponse.HeaderValue(QStringLiteral("x-meridov-request-id")));
}

bool TMVFWAPIServerClient::IsFirewallPage(const QString &xCache, const QString &body)
{
    // All three signs are needed. The JSON test keeps a genuine answer that merely contains
    // "!DOCTYPE" in a text from being taken for a page.
    return xCache.contains(QLatin1String("MISS")) && body.contains(QLatin1String("!DOCTYPE"), Qt::CaseInsensitive)
           && !TMVFWJSON::ValidateJSON(body);
}

QString TMVFWAPIServerClient::ReadablePageText(const QString &html)
{
    const qsizetype title = html.indexOf(QLatin1String("</title>"), 0, Qt::CaseInsensitive);
    // 8 is the length of "</title>"; a page without that tag is used from its start.
    const QString page = title >= 0 ? html.mid(title + 8) : html;
    QString text;
    text.reserve(page.size());
    bool inMarkup = false;
    for (const QChar c : page) {
        if (inMarkup) {
            if (c == QLatin1Char('>'))
                inMarkup = false;
            continue;
        }
        // A quote outside a tag also starts a skipped stretch, which ends at the next ">": 'Say
        // "no" <br>ok' becomes "Say ok".
        if (c == QLatin1Char('<') || c == QLatin1Char('"')) {
            inMarkup = true;
            continue;
        }
        text += c;
    }
    text.remove(QLatin1Char('>'));
    // Pairs are replaced before lone carriage returns; the other way round each pair would count
    // as two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    text.replace(spaces, QStringLiteral(" "));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Lines holding only spaces become empty here, so that the pattern below sees their breaks as
    // consecutive.
    for (QString &line : lines)
        line = line.trimmed();
    text = lines.join(QLatin1Char('\n')).trimmed();
    static const QRegularExpression breaks(QStringLiteral("\n{3,}"));
    text.replace(breaks, QStringLiteral("\n\n"));
    // Done last, because the steps above rely on a plain "\n" as the line break.
    return text.replace(QLatin1Char('\n'), MVEnvironment::NewLine());
}
