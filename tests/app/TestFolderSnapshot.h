#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

// Every entry of a folder, hidden ones and subfolders included, with its
// bytes ("<pasta>" for a folder): two snapshots are equal exactly when the
// folders are.
inline QMap<QString, QByteArray> RetratoDaPasta(const QString &pasta)
{
    QMap<QString, QByteArray> retrato;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QFile file(info.filePath());
        retrato[QDir(pasta).relativeFilePath(info.filePath())]
            = info.isDir() ? QByteArray("<pasta>") : (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return retrato;
}
