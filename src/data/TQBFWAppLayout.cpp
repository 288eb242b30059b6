/*
 * Derives the engine and data folders from the executable's folder, testing the disk at each call
 * to tell the two layouts apart.
 */
#include "TQBFWAppLayout.h"

#include <MVEnvironment.h>

#include <QDir>
#include <QFileInfo>

TQBFWAppLayout::TQBFWAppLayout(const QString &executableFolder)
    : FExecutableFolder(QDir::cleanPath(executableFolder))
{
}

TQBFWAppLayout TQBFWAppLayout::Current()
{
    return TQBFWAppLayout(MVEnvironment::GetAppDirectory(false));
}

QString TQBFWAppLayout::Under(const char *relative) const
{
    // From "/usr/bin", "../lib/lumo/firebird" becomes "/usr/lib/lumo/firebird".
    return QDir::cleanPath(QDir(FExecutableFolder).filePath(QString::fromLatin1(relative)));
}

bool TQBFWAppLayout::HasEngine(const QString &folder)
{
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("firebird.conf")));
}

bool TQBFWAppLayout::IsInstalled() const
{
    // The local engine folder wins: when both places hold a firebird.conf, the layout counts as
    // self-contained.
    return !HasEngine(Under(LocalEngineFolder)) && HasEngine(Under(InstalledEngineFolder));
}

QString TQBFWAppLayout::EngineFolder() const
{
    return IsInstalled() ? Under(InstalledEngineFolder) : Under(LocalEngineFolder);
}

QString TQBFWAppLayout::DataFolder() const
{
    return Under(RelativeDataFolder);
}
