#pragma once

#include <QString>
#include <QUrl>

// Where the start page comes from: the maker's start-page server (a
// deployment setting, LUMO_STARTPAGE_URL) with the product key and version.
class TQBFWPaginaInicial
{
public:
    TQBFWPaginaInicial(const QString &server, const QString &productKey, const QString &productVersion);

    // The configured start-page server; empty when none is configured.
    static QString DefaultServer();

    // server + "index.php?app_key=<key>&app_version=<version>"; invalid
    // when no server is configured.
    QUrl Address() const;

    // The leftover file of older versions that the schema upgrade removes.
    static QString GetStartPageName(const QString &applicationFolder, const QString &productKey);

private:
    QString FServer;
    QString FProductKey;
    QString FProductVersion;
};
