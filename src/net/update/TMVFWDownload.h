#pragma once

#include "TMVFWProxy.h"
#include "TMVFWTransferLimits.h"

#include <QString>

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

    // Raises "Ocorreu um erro durante o download: " + the reason.
    void Get(const QString &url, const QString &target);

private:
    TMVFWProxy FProxy;
    TMVFWTransferLimits FLimits{10000, 30000, nullptr};
    QString FExtraCAFile;
};
