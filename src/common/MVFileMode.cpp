/*
 * Derives a new file's rights from the folder it goes to: the owner's rights are the base, and a
 * shared folder adds the group's.
 */
#include "MVFileMode.h"

#include <QFile>

#include <sys/stat.h>

bool MVFileMode::PastaCompartilhada(const QString &folder)
{
    struct stat info{};
    // A folder that cannot be examined, or a path that is no folder, counts as not shared, so the
    // file stays with its owner alone.
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && (info.st_mode & S_ISGID) != 0;
}

QFileDevice::Permissions MVFileMode::NovoArquivo(const QString &folder)
{
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ReadUser | QFileDevice::WriteUser;
    if (PastaCompartilhada(folder))
        permissions |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    return permissions;
}

bool MVFileMode::Aplicar(QFileDevice &file, const QString &folder)
{
    return file.setPermissions(NovoArquivo(folder));
}
