/*
 * Chooses the folder for the application's own files and creates it on request. Choose only
 * applies the rule, while Path and FilePath also make the folder.
 */
#include "TQBFWAppFolder.h"

#include "TQBFWAppLayout.h"

#include <QDir>
#include <QFileInfo>

QString TQBFWAppFolder::UserDataFolder()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME").trimmed();
    // A relative XDG_DATA_HOME is not a place to keep data in: ignored, as desktops do.
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(data).filePath(QStringLiteral("lumo")));
}

QString TQBFWAppFolder::Choose(const TQBFWAppLayout &layout)
{
    QString folder = qEnvironmentVariable(HomeVariable).trimmed();
    if (folder.isEmpty()) {
        const QString executableFolder = layout.ExecutableFolder();
        // An unknown executable folder counts as unusable, and the user's data folder is taken
        // instead.
        if (!layout.IsInstalled() && !executableFolder.isEmpty() && QFileInfo(executableFolder).isWritable())
            folder = executableFolder;
        else
            folder = UserDataFolder();
    }
    // A relative LUMO_HOME is resolved against the working directory here, so callers get an
    // absolute path.
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString TQBFWAppFolder::Path()
{
    const QString folder = Choose(TQBFWAppLayout::Current());
    // mkpath also succeeds when the folder exists, so repeated calls do no harm.
    QDir().mkpath(folder);
    return folder;
}

QString TQBFWAppFolder::FilePath(const QString &fileName)
{
    return QDir(Path()).filePath(fileName);
}
