#include "TMVFWFBEngine.h"

#include <unistd.h>

#include "EMVException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString &OverrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString TMVFWFBEngine::DefaultFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("firebird"));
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
    ApplyLockFolder();
}

void TMVFWFBEngine::ApplyLockFolder()
{
    // The engine keeps its lock files in /tmp/firebird unless told otherwise.
    // When another user (root during installation, say) created that folder
    // first, every attach of ours fails with "operating system directive
    // access failed". A folder per user avoids it; every process of the same
    // user shares it, so two instances still share one file.
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QString folder = QDir::temp().filePath(QStringLiteral("lumo-firebird-%1").arg(::getuid()));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}
