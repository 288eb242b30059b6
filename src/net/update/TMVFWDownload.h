#pragma once

#include "EMVNetError.h"
#include "TMVFWCurl.h"
#include "TMVFWProxy.h"
#include "TMVFWTransferLimits.h"

#include <QString>

// A download that went past the size allowed (SetMaxSize).
class EMVDownloadTooLarge : public EMVNetError
{
public:
    using EMVNetError::EMVNetError;
};

// Downloads one address to a file (HTTP or HTTPS, following redirects,
// through the proxy when enabled). The file appears under its name only
// when the whole download succeeded.
class TMVFWDownload
{
public:
    TMVFWDownload() = default;

    void SetProxy(const TMVFWProxy &proxy) { FProxy = proxy; }
    void SetLimits(const TMVFWTransferLimits &limits) { FLimits = limits; }
    void SetExtraCAFile(const QString &path) { FExtraCAFile = path; }
    // Bytes received so far and the total announced, as the download goes.
    void SetProgress(TMVFWCurl::TProgressHandler progress) { FProgress = std::move(progress); }
    // A download longer than this many bytes stops with EMVDownloadTooLarge
    // (negative: no limit; 0 allows only an empty file).
    void SetMaxSize(qint64 bytes) { FMaxSize = bytes; }

    // Raises "Ocorreu um erro durante o download: " + the reason.
    void Get(const QString &url, const QString &target);

private:
    TMVFWProxy FProxy;
    TMVFWTransferLimits FLimits{10000, 30000, nullptr};
    QString FExtraCAFile;
    TMVFWCurl::TProgressHandler FProgress;
    qint64 FMaxSize = -1;
};
