/*
 * Sorts a start-up file by its extension into backup, working file or neither, and keeps its path
 * only in the first two cases. Only the first parameter is looked at.
 */
#include "TLumoFileArgument.h"

#include <TQBFWAppInfo.h>

#include <QFileInfo>

namespace {
bool HasExtension(const QString &file, const QStringList &extensions)
{
    // Only the part after the last dot counts, without the dot: "a.b.c" gives "c".
    const QString suffix = QFileInfo(file).suffix();
    for (const QString &extension : extensions) {
        if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

TLumoFileArgument TLumoFileArgument::FromFile(const QString &file)
{
    TLumoFileArgument argument;
    if (file.trimmed().isEmpty())
        return argument;
    const TQBFWAppInfo info;
    // An extension present in both lists counts as a backup.
    if (HasExtension(file, info.DBInfo().BKExtensionList))
        argument.FKind = TKind::Backup;
    else if (HasExtension(file, info.DBInfo().DBExtensionList))
        argument.FKind = TKind::WorkingFile;
    else
        return argument;
    argument.FPath = QFileInfo(file).absoluteFilePath();
    return argument;
}

TLumoFileArgument TLumoFileArgument::FromParameters(const QStringList &parameters)
{
    return parameters.isEmpty() ? TLumoFileArgument() : FromFile(parameters.first());
}

QStringList TLumoFileArgument::DatabaseParameters(const QStringList &parameters)
{
    // A backup leaves no parameters at all; otherwise the list passes through unchanged.
    return FromParameters(parameters).Kind() == TKind::Backup ? QStringList() : parameters;
}
