#include "MVEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString MVEnvironment::NewLine()
{
    return QStringLiteral("\r\n");
}

QString MVEnvironment::NewLine(int count)
{
    return count > 0 ? NewLine().repeated(count) : QString();
}

QString MVEnvironment::GetAppDirectory(bool lastSlash)
{
    // Without an application object (a library used early) the kernel still
    // knows where the executable is.
    QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                  : QFileInfo(QStringLiteral("/proc/self/exe"))
                                                        .canonicalFilePath()
                                                        .section(QLatin1Char('/'), 0, -2);
    folder = QDir::cleanPath(folder);
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return lastSlash ? folder + QLatin1Char('/') : folder;
}

QString MVEnvironment::GetTargetPlatform()
{
    return sizeof(void *) == 8 ? QStringLiteral("64-bit") : QStringLiteral("32-bit");
}
