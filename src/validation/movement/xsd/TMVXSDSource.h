#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Where the schema documents of one check come from. The main schema is
// given by its location:
//  - "https://host/padroes/rps/schemas/Name.xsd" (or http): fetched;
//  - "qrc:/xsd/Name.xsd" or ":/xsd/Name.xsd": the built-in copies;
//  - an absolute path or a "file:" URL: read from disk.
// When a local schema folder is set, every document is read from that folder
// by its file name instead, and nothing is fetched.
//
// Only documents beside the main schema (same scheme, host and folder) and
// named "*.xsd" are ever loaded: a schema's includes, nothing else.
class TMVXSDSource
{
public:
    static constexpr qint64 MaxDocumentSize = 4 * 1024 * 1024;

    explicit TMVXSDSource(const QString &schemaLocation, const QString &localFolder = QString());

    // The main schema's address as libxml2 is given it.
    QString MainAddress() const { return FMain.toString(QUrl::FullyEncoded); }
    bool Load(const QString &address, QByteArray &data, QString &error) const;

    // ":/xsd/X.xsd" -> "qrc:/xsd/X.xsd", a path -> "file:" URL; others unchanged.
    static QUrl ToUrl(const QString &location);

private:
    bool IsBesideMain(const QUrl &url) const;
    bool ReadLocalFile(const QString &path, QByteArray &data, QString &error) const;

    QUrl FMain;
    QString FFolderPath; // path of the main schema's folder, with a trailing "/"
    QString FLocalFolder;
};
