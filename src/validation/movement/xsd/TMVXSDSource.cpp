/*
 * Resolves a schema address into a URL, decides whether it may be loaded and returns the bytes.
 * The constructor fixes the main schema's URL and folder, and Load measures each later address
 * against them through IsBesideMain before it picks a reader. A local folder wins over the
 * address's own scheme; otherwise the scheme selects the built-in resources, the disk or the
 * download. Failures come back as false with a Portuguese text in error.
 */
#include "TMVXSDSource.h"

#include "LumoXsdResources.h"
#include "TMVXSDDownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString NewLine() { return QStringLiteral("\r\n"); }

} // namespace

TMVXSDSource::TMVXSDSource(const QString &schemaLocation, const QString &localFolder)
    : FMain(ToUrl(schemaLocation.trimmed())), FLocalFolder(localFolder.trimmed())
{
    const QString path = FMain.path();
    // Keeps the trailing slash: "/a/b/Main.xsd" gives "/a/b/". Without a slash lastIndexOf gives
    // -1, so the folder is empty.
    FFolderPath = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QUrl TMVXSDSource::ToUrl(const QString &location)
{
    if (location.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + location);
    // Tested before the general URL case because a drive path such as "C:/x.xsd" would otherwise
    // parse with "c" as its scheme.
    if (QDir::isAbsolutePath(location) && !location.contains(QLatin1String("://")))
        return QUrl::fromLocalFile(location);
    return QUrl(location);
}

bool TMVXSDSource::IsBesideMain(const QUrl &url) const
{
    const QString path = url.path();
    return url.isValid() && url.scheme() == FMain.scheme() && url.host() == FMain.host()
           && url.port() == FMain.port() && path.startsWith(FFolderPath)
           && !path.mid(FFolderPath.size()).contains(QLatin1Char('/'))
           && path.endsWith(QLatin1String(".xsd"), Qt::CaseInsensitive) && !url.hasQuery();
}

bool TMVXSDSource::Load(const QString &address, QByteArray &data, QString &error) const
{
    // Dot segments are resolved before the folder check: with the main schema in "/a/b/",
    // "/a/b/../c/X.xsd" becomes "/a/c/X.xsd" and is refused.
    const QUrl url = ToUrl(address).adjusted(QUrl::NormalizePathSegments);
    if (!IsBesideMain(url)) {
        error = QStringLiteral("Endereço recusado: somente os esquemas XSD da pasta do esquema informado podem "
                               "ser carregados. Endereço: ")
                + address;
        return false;
    }
    const QString fileName = url.fileName();
    if (!FLocalFolder.isEmpty())
        return ReadLocalFile(QDir(FLocalFolder).filePath(fileName), data, error);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc")) {
        LumoInitXsdResources();
        // QFile knows resources by a leading colon, so "qrc:/xsd/X.xsd" is read as ":/xsd/X.xsd".
        return ReadLocalFile(QLatin1Char(':') + url.path(), data, error);
    }
    if (scheme == QLatin1String("file"))
        return ReadLocalFile(url.toLocalFile(), data, error);
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return TMVXSDDownload::Get(url.toString(), MaxDocumentSize, data, error);
    error = QStringLiteral("Endereço de esquema XSD não suportado: ") + address;
    return false;
}

bool TMVXSDSource::ReadLocalFile(const QString &path, QByteArray &data, QString &error) const
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("O esquema XSD não foi encontrado.") + NewLine() + QStringLiteral("Arquivo: ") + path;
        return false;
    }
    // The size is tested first, so a file over the limit is never opened; one of exactly 4194304
    // bytes still passes.
    if (file.size() > MaxDocumentSize || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Não foi possível ler o esquema XSD.") + NewLine() + QStringLiteral("Arquivo: ")
                + path + NewLine() + file.errorString();
        return false;
    }
    data = file.readAll();
    return true;
}
