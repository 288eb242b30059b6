#pragma once

#include "TMVFWProxy.h"
#include "TMVFWTransferLimits.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <curl/curl.h>
#include <functional>

// One libcurl transfer with the settings every network call of the system
// shares: the connect and read time-outs, cancellation from another thread,
// the proxy, and TLS verified against the system's certificate store plus an
// optional extra CA file. Not copyable; one object per transfer.
class TMVFWCurl
{
public:
    TMVFWCurl();
    ~TMVFWCurl();
    TMVFWCurl(const TMVFWCurl &) = delete;
    TMVFWCurl &operator=(const TMVFWCurl &) = delete;

    CURL *Handle() const { return FHandle; }

    void SetLimits(const TMVFWTransferLimits &limits);
    // An enabled proxy with a host; basic authentication when a user is given.
    void SetProxy(const TMVFWProxy &proxy);
    // A PEM file whose certificates are trusted besides the system's store.
    void SetExtraCAFile(const QString &path);
    // Told the bytes received so far and the total announced (0 when not
    // known) as the transfer goes, on the transfer's thread.
    using TProgressHandler = std::function<void(qint64 received, qint64 total)>;
    void SetProgressHandler(TProgressHandler handler) { FProgressHandler = std::move(handler); }

    // Runs the transfer. Raises EMVCanceled when the limits' flag stopped it,
    // EMVNetError with a Portuguese reason for a read time-out; other
    // failures come back as the libcurl code (see ErrorText).
    CURLcode Perform();
    // The Portuguese reason of a failed transfer, with libcurl's own detail.
    QString ErrorText(CURLcode code) const;

    // The extra CA file the deployment names (settings file, OPTIONS/CAEXTRA);
    // empty when none.
    static QString ExtraCAFileSetting();

private:
    static int Progress(void *self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow);
    static CURLcode AddExtraCA(CURL *curl, void *sslContext, void *self);

    CURL *FHandle = nullptr;
    TMVFWTransferLimits FLimits;
    TProgressHandler FProgressHandler;
    QByteArray FExtraCAFile;
    QByteArray FProxyUrl, FProxyUser, FProxyPassword;
    char FErrorBuffer[CURL_ERROR_SIZE] = {};
    QElapsedTimer FSinceActivity;
    curl_off_t FLastDown = -1, FLastUp = -1;
    bool FCanceled = false;
    bool FReadTimedOut = false;
};
