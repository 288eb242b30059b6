/*
 * Builds the start page's address from the server setting, the lower-case product key and the
 * version.
 */
#include "TQBFWPaginaInicial.h"

#include <QDir>
#include <QUrlQuery>

TQBFWPaginaInicial::TQBFWPaginaInicial(const QString &server, const QString &productKey,
                                       const QString &productVersion)
    : FServer(server.trimmed()), FProductKey(productKey), FProductVersion(productVersion)
{
}

QString TQBFWPaginaInicial::DefaultServer()
{
    return qEnvironmentVariable("LUMO_STARTPAGE_URL").trimmed();
}

QUrl TQBFWPaginaInicial::Address() const
{
    if (FServer.isEmpty())
        return QUrl();
    QString base = FServer;
    // The server may be given with or without its final slash.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QUrl url(base + QStringLiteral("index.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("app_key"), FProductKey.toLower());
    query.addQueryItem(QStringLiteral("app_version"), FProductVersion);
    url.setQuery(query);
    // A server without a scheme, such as "host/pasta", also yields an invalid address, which
    // callers can test in the same way as a missing setting.
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

QString TQBFWPaginaInicial::GetStartPageName(const QString &applicationFolder, const QString &productKey)
{
    return QDir(applicationFolder).filePath(productKey.toLower() + QStringLiteral("-startpage.html"));
}
