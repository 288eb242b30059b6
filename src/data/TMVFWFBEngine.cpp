/*
 * Decides which folder the embedded Firebird is configured from and publishes it in the FIREBIRD
 * variable. Folder() works the choice out anew at each call, and FolderExists(), CheckFolder() and
 * ApplyEnvironment() go through it, so a change by SetFolder() reaches the variable only with the
 * next ApplyEnvironment().
 */
#include "TMVFWFBEngine.h"

#include "EMVException.h"
#include "TMVFWFBLockFolder.h"
#include "TQBFWAppLayout.h"

#include <QDir>
#include <QFileInfo>
#include <ibase.h>

namespace {
// A local static is built at first use, so SetFolder() can be called even during static
// initialisation.
QString &OverrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString TMVFWFBEngine::DefaultFolder()
{
    return TQBFWAppLayout::Current().EngineFolder();
}

QString TMVFWFBEngine::Folder()
{
    if (!OverrideFolder().isEmpty())
        return OverrideFolder();
    const QString fromEnvironment = qEnvironmentVariable(FolderVariable).trimmed();
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    return DefaultFolder();
}

void TMVFWFBEngine::SetFolder(const QString &folder)
{
    OverrideFolder() = folder.trimmed().isEmpty() ? QString() : QDir::cleanPath(folder.trimmed());
}

bool TMVFWFBEngine::FolderExists()
{
    const QString folder = Folder();
    return QFileInfo(folder).isDir() && QFileInfo::exists(QDir(folder).filePath(QStringLiteral("firebird.conf")));
}

QString TMVFWFBEngine::MissingFolderMessage(const QString &folder)
{
    return QStringLiteral("Não foi possível localizar a pasta de configuração do banco de dados.\r\n\r\nPasta: ")
           + QDir::toNativeSeparators(folder);
}

void TMVFWFBEngine::CheckFolder()
{
    if (!FolderExists())
        throw EMVDatabaseError(MissingFolderMessage(Folder()));
}

void TMVFWFBEngine::ApplyEnvironment()
{
    if (FolderExists())
        qputenv("FIREBIRD", QFile::encodeName(Folder()));
    // Runs even when the engine folder is missing, since the lock folder does not depend on it.
    ApplyLockFolder();
}

void TMVFWFBEngine::ApplyLockFolder()
{
    TMVFWFBLockFolder::Prepare();
}

QString TMVFWFBEngine::ClientVersion()
{
    char version[256] = {};
    isc_get_client_version(version);
    return QString::fromLatin1(version).trimmed();
}
