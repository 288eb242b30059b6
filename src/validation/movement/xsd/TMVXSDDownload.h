#pragma once

#include <QByteArray>
#include <QString>

// Fetches one schema document over HTTP(S) with libcurl: certificate checked,
// HTTP and HTTPS only (redirects included), bounded in time and size.
class TMVXSDDownload
{
public:
    static constexpr long ConnectTimeoutSeconds = 20;
    static constexpr long TotalTimeoutSeconds = 90;

    static bool Get(const QString &url, qint64 maxSize, QByteArray &data, QString &error);
};
