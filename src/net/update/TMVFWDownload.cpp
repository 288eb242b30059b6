/*
 * Streams one address through libcurl into a QSaveFile, so whatever stood at the target stays
 * until commit() puts the finished file in its place. Get sets up a fresh TMVFWCurl for each call,
 * and WriteFile receives the data piece by piece. The two share a TTarget, whose Exceeded flag
 * tells Get afterwards why the transfer stopped.
 */
#include "TMVFWDownload.h"

#include "EMVNetError.h"
#include "TMVFWCurl.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
struct TTarget
{
    QSaveFile &File;
    qint64 MaxSize;
    bool Exceeded = false;
};

// A server that sends more than the size allowed is cut off as it goes. (Not
// libcurl's own limit: it would judge the length of an error page before the
// status, and a missing file must read as missing.)
size_t WriteFile(char *data, size_t size, size_t count, void *target)
{
    auto *to = static_cast<TTarget *>(target);
    const qint64 bytes = static_cast<qint64>(size * count);
    // With MaxSize 10 and 8 bytes written, a piece of 4 gives 12 > 10: none of it is written, and
    // returning 0 makes libcurl end the transfer with a write error.
    if (to->MaxSize >= 0 && to->File.pos() + bytes > to->MaxSize) {
        to->Exceeded = true;
        return 0;
    }
    return to->File.write(data, bytes) == bytes ? size * count : 0;
}
} // namespace

void TMVFWDownload::Get(const QString &url, const QString &target)
{
    const QString prefixo = QStringLiteral("Ocorreu um erro durante o download: ");
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw EMVNetError(prefixo + file.errorString());
    TMVFWCurl curl;
    curl.SetLimits(FLimits);
    curl.SetProxy(FProxy);
    curl.SetExtraCAFile(FExtraCAFile);
    curl.SetProgressHandler(FProgress);
    CURL *h = curl.Handle();
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    // A status of 400 or above becomes an error code, so an error page is not saved as the file.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteFile);
    TTarget to{file, FMaxSize};
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &to);
    CURLcode code;
    try {
        code = curl.Perform();
    } catch (const EMVCanceled &) {
        file.cancelWriting();
        // Passed on as it is, without the prefix, so a caller can tell a cancel from a failure.
        throw;
    } catch (const EMVNetError &e) {
        file.cancelWriting();
        throw EMVNetError(prefixo + e.message());
    }
    if (code != CURLE_OK) {
        file.cancelWriting();
        // Tested first because the code alone says only that a write failed.
        if (to.Exceeded)
            throw EMVDownloadTooLarge(prefixo + QStringLiteral("o arquivo é maior que os %1 bytes esperados.").arg(FMaxSize));
        throw EMVNetError(prefixo + curl.ErrorText(code));
    }
    if (!file.commit())
        throw EMVNetError(prefixo + file.errorString());
}
