#include "TMVFWDownload.h"

#include "EMVNetError.h"
#include "TMVFWCurl.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
size_t WriteFile(char *data, size_t size, size_t count, void *target)
{
    auto *file = static_cast<QSaveFile *>(target);
    return file->write(data, static_cast<qint64>(size * count)) == static_cast<qint64>(size * count) ? size * count : 0;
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
    CURL *h = curl.Handle();
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteFile);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &file);
    CURLcode code;
    try {
        code = curl.Perform();
    } catch (const EMVCanceled &) {
        file.cancelWriting();
        throw;
    } catch (const EMVNetError &e) {
        file.cancelWriting();
        throw EMVNetError(prefixo + e.message());
    }
    if (code != CURLE_OK) {
        file.cancelWriting();
        throw EMVNetError(prefixo + curl.ErrorText(code));
    }
    if (!file.commit())
        throw EMVNetError(prefixo + file.errorString());
}
