/*
 * Wraps one libcurl easy handle so that a transfer obeys shared time limits, a chosen proxy and
 * verified TLS. The constructor sets the fixed options, the setters add limits, proxy and extra CA
 * file, and the caller puts its own options on the raw handle; all of this comes before Perform.
 * While the transfer runs, libcurl calls back into Progress, which leaves its reason for stopping
 * in a flag that Perform turns into an exception. ErrorText words the failures that Perform
 * returns as codes.
 */
#include "TMVFWCurl.h"

#include "EMVNetError.h"
#include "TMVIniFile.h"
#include "lib/TLUMOEnderecos.h"

#include <QFileInfo>
#include <mutex>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace {
void GlobalInit()
{
    // Objects may be created on several threads at once; call_once lets one of them run the global
    // initialisation while the others wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

TMVFWCurl::TMVFWCurl()
{
    GlobalInit();
    FHandle = curl_easy_init();
    if (!FHandle)
        throw EMVNetError(QStringLiteral("Não foi possível preparar a conexão de rede."));
    // Keeps libcurl from using signals for its time-outs, which is required when transfers run on
    // worker threads.
    curl_easy_setopt(FHandle, CURLOPT_NOSIGNAL, 1L);
    // libcurl keeps this pointer and writes to the array during the transfer, so the buffer has to
    // live as long as the handle.
    curl_easy_setopt(FHandle, CURLOPT_ERRORBUFFER, FErrorBuffer);
    // libcurl calls the progress function only while this option is 0; otherwise neither
    // cancellation nor the read time-out would work.
    curl_easy_setopt(FHandle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(FHandle, CURLOPT_XFERINFOFUNCTION, &TMVFWCurl::Progress);
    curl_easy_setopt(FHandle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(FHandle, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes libcurl check that the certificate names the contacted host; the peer check alone
    // would accept a valid certificate issued to another one.
    curl_easy_setopt(FHandle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Never the environment's proxy variables: the proxy is what the options say.
    curl_easy_setopt(FHandle, CURLOPT_PROXY, "");
    SetLimits(FLimits);
}

TMVFWCurl::~TMVFWCurl()
{
    if (FHandle)
        curl_easy_cleanup(FHandle);
    FProxyPassword.fill('\0');
}

void TMVFWCurl::SetLimits(const TMVFWTransferLimits &limits)
{
    FLimits = limits;
    // libcurl takes 0 as its own default connect time-out, so smaller values are raised to 1 ms.
    // The read time-out has no option here: Progress enforces it from FLimits.
    curl_easy_setopt(FHandle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(qMax(1, limits.ConnectTimeout)));
}

void TMVFWCurl::SetProxy(const TMVFWProxy &proxy)
{
    if (!proxy.Enabled || proxy.Host.trimmed().isEmpty()) {
        curl_easy_setopt(FHandle, CURLOPT_PROXY, "");
        return;
    }
    FProxyUrl = QStringLiteral("http://%1:%2").arg(proxy.Host.trimmed()).arg(proxy.Port ? proxy.Port : 80).toUtf8();
    curl_easy_setopt(FHandle, CURLOPT_PROXY, FProxyUrl.constData());
    if (!proxy.Username.trimmed().isEmpty()) {
        FProxyUser = proxy.Username.trimmed().toUtf8();
        FProxyPassword = proxy.Password.toUtf8();
        curl_easy_setopt(FHandle, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(FHandle, CURLOPT_PROXYUSERNAME, FProxyUser.constData());
        curl_easy_setopt(FHandle, CURLOPT_PROXYPASSWORD, FProxyPassword.constData());
    }
}

void TMVFWCurl::SetExtraCAFile(const QString &path)
{
    if (path.trimmed().isEmpty())
        return;
    // Kept in a member because AddExtraCA reads it later, when Perform sets up the TLS context.
    FExtraCAFile = QFileInfo(path.trimmed()).absoluteFilePath().toLocal8Bit();
    curl_easy_setopt(FHandle, CURLOPT_SSL_CTX_FUNCTION, &TMVFWCurl::AddExtraCA);
    curl_easy_setopt(FHandle, CURLOPT_SSL_CTX_DATA, this);
}

// Called once the TLS context holds the system's store: the extra file is
// added to it, so both are trusted.
CURLcode TMVFWCurl::AddExtraCA(CURL *, void *sslContext, void *self)
{
    auto *curl = static_cast<TMVFWCurl *>(self);
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslContext));
    // An error code here ends the transfer, so an extra file that cannot be loaded is reported
    // instead of being ignored.
    if (!store || X509_STORE_load_file(store, curl->FExtraCAFile.constData()) != 1)
        return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

// libcurl calls this often, about once a second even when no data moves, which is how a silent
// server or a cancel request gets noticed. Returning non-zero aborts the transfer.
int TMVFWCurl::Progress(void *self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
{
    auto *curl = static_cast<TMVFWCurl *>(self);
    if (curl->FLimits.Cancel && curl->FLimits.Cancel->load()) {
        curl->FCanceled = true;
        return 1;
    }
    // Bytes in either direction restart the clock, so a long upload is not taken for silence; the
    // handler is told only when the received count changes.
    if (dlnow != curl->FLastDown || ulnow != curl->FLastUp) {
        if (curl->FProgressHandler && dlnow != curl->FLastDown)
            curl->FProgressHandler(static_cast<qint64>(dlnow), static_cast<qint64>(dltotal));
        curl->FLastDown = dlnow;
        curl->FLastUp = ulnow;
        curl->FSinceActivity.restart();
        return 0;
    }
    // Before the first byte the connection may take its own time-out too.
    const qint64 allowed = dlnow == 0 ? qint64(curl->FLimits.ConnectTimeout) + curl->FLimits.ReadTimeout
                                      : curl->FLimits.ReadTimeout;
    // With the default limits, 5000 + 30000 = 35000 ms of silence are allowed before the first
    // received byte and 30000 ms after it.
    if (curl->FSinceActivity.elapsed() > allowed) {
        curl->FReadTimedOut = true;
        return 1;
    }
    return 0;
}

CURLcode TMVFWCurl::Perform()
{
    FCanceled = false;
    FReadTimedOut = false;
    // No real byte count equals -1, so the first progress call counts as activity and restarts the
    // clock.
    FLastDown = FLastUp = -1;
    FErrorBuffer[0] = '\0';
    FSinceActivity.start();
    const CURLcode code = curl_easy_perform(FHandle);
    // Both flags are tested before the code is returned, because libcurl reports the two stops
    // with the same aborted-by-callback code.
    if (FCanceled)
        throw EMVCanceled(QStringLiteral("Operação cancelada pelo usuário."));
    // Milliseconds are rounded up to whole seconds for the message: 1500 gives 2, and 0 still
    // gives 1.
    if (FReadTimedOut)
        throw EMVNetError(QStringLiteral("O servidor não respondeu dentro do tempo limite de %1 segundo(s).")
                              .arg(qMax(1, (FLimits.ReadTimeout + 999) / 1000)));
    return code;
}

QString TMVFWCurl::ErrorText(CURLcode code) const
{
    // libcurl does not fill the buffer for every failure; the general text of the code stands in
    // when it is empty.
    const QString detail = FErrorBuffer[0] ? QString::fromUtf8(FErrorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    QString reason;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        reason = QStringLiteral("Servidor não encontrado.");
        break;
    case CURLE_COULDNT_RESOLVE_PROXY:
        reason = QStringLiteral("Servidor proxy não encontrado.");
        break;
    case CURLE_COULDNT_CONNECT:
        reason = QStringLiteral("Não foi possível conectar ao servidor.");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        reason = QStringLiteral("O servidor não respondeu dentro do tempo limite.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
        reason = QStringLiteral("Não foi possível estabelecer uma conexão segura com o servidor.");
        break;
    case CURLE_LOGIN_DENIED:
        reason = QStringLiteral("Usuário ou senha recusados pelo servidor.");
        break;
    case CURLE_USE_SSL_FAILED:
        reason = QStringLiteral("O servidor não oferece conexão segura (STARTTLS).");
        break;
    default:
        reason = QStringLiteral("Falha na comunicação com o servidor.");
        break;
    }
    return reason + QStringLiteral(" (") + detail.trimmed() + QLatin1Char(')');
}

QString TMVFWCurl::ExtraCAFileSetting()
{
    const QString arquivo = TLUMOEnderecos::ArquivoIni();
    if (!QFileInfo(arquivo).isFile())
        return QString();
    const TMVIniFile ini(arquivo);
    return ini.ReadString(QStringLiteral("OPTIONS"), QStringLiteral("CAEXTRA"), QString()).trimmed();
}
