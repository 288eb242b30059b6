/*
 * Collects the build's constants and the executable's file name once, at construction; the getters
 * then return these copies.
 */
#include "TMVFWFileVersionInfo.h"

#include "TMVApplication.h"

#include <QCoreApplication>
#include <QFileInfo>

TMVFWFileVersionInfo::TMVFWFileVersionInfo()
    : FFileVersion(QStringLiteral(LUMO_VERSION))
    , FProductName(TMVApplication::GetInstance().ProductName())
    , FArchitecture(sizeof(void *) == 8 ? QStringLiteral("64-bit") : QStringLiteral("32-bit"))
{
#ifdef LUMO_PRERELEASE
    FPreRelease = true;
#endif
    // applicationFilePath() needs an application object; without one the name stays empty.
    if (QCoreApplication::instance())
        FOriginalFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}
