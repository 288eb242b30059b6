/*
 * Fetches one document into memory with a single blocking curl transfer, capped in size and time.
 * Get sets up the handle, AppendBody adds each piece to the caller's array and breaks the transfer
 * off once the cap would be passed, and the flag it leaves in TBody lets Get tell that case from
 * other errors. After a failed transfer the array may still hold the part received.
 */
#include "TMVXSDDownload.h"

#include <curl/curl.h>
#include <memory>

namespace {

struct TBody
{
    QByteArray *Data;
    qint64 MaxSize;
    bool TooLarge = false;
};

size_t AppendBody(char *pointer, size_t size, size_t count, void *userData)
{
    auto *body = static_cast<TBody *>(userData);
    const size_t bytes = size * count;
    // Exactly MaxSize is allowed: with 900 of 1000 bytes held, a piece of 100 fits and one of 101
    // stops the transfer.
    if (body->Data->size() + static_cast<qint64>(bytes) > body->MaxSize) {
        body->TooLarge = true;
        return 0; // makes curl stop with a write error
    }
    body->Data->append(pointer, static_cast<qsizetype>(bytes));
    return bytes;
}

} // namespace

bool TMVXSDDownload::Get(const QString &url, qint64 maxSize, QByteArray &data, QString &error)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        error = QStringLiteral("Não foi possível iniciar a conexão para obter o esquema XSD.");
        return false;
    }
    data.clear();
    TBody body{&data, maxSize};
    char curlError[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    CURL *handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    // Turns an HTTP status of 400 or more into a failure, so an error page is not taken for a
    // schema.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, TotalTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "LUMO/" LUMO_VERSION);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK)
        return true;
    // The flag goes first, as curl itself would only speak of a write error.
    QString reason = body.TooLarge ? QStringLiteral("o documento é maior que o permitido")
                                   : QString::fromUtf8(curlError[0] ? curlError : curl_easy_strerror(code));
    error = QStringLiteral("Não foi possível obter o esquema XSD ") + url + QStringLiteral(": ") + reason;
    return false;
}
