#include "TQBFWAppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString TQBFWAppFolder::Path()
{
    QString folder = qEnvironmentVariable(HomeVariable).trimmed();
    if (folder.isEmpty()) {
        const QString executableFolder = QCoreApplication::applicationDirPath();
        if (!executableFolder.isEmpty() && QFileInfo(executableFolder).isWritable()) {
            folder = executableFolder;
        } else {
            QString data = qEnvironmentVariable("XDG_DATA_HOME").trimmed();
            if (data.isEmpty())
                data = QDir::home().filePath(QStringLiteral(".local/share"));
            folder = QDir(data).filePath(QStringLiteral("lumo"));
        }
    }
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    QDir().mkpath(folder);
    return folder;
}

QString TQBFWAppFolder::FilePath(const QString &fileName)
{
    return QDir(Path()).filePath(fileName);
}
