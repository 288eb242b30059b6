#pragma once

#include <QString>

// What the running executable says of itself: the version, product name and
// pre-release flag compiled into it, its file name and the architecture of
// the build ("64-bit" or "32-bit").
class TMVFWFileVersionInfo
{
public:
    TMVFWFileVersionInfo();

    QString FileVersion() const { return FFileVersion; }
    QString ProductVersion() const { return FFileVersion; }
    QString ProductName() const { return FProductName; }
    QString OriginalFileName() const { return FOriginalFileName; }
    QString Architecture() const { return FArchitecture; }
    bool PreRelease() const { return FPreRelease; }

    // For the tests and for a version given by the build.
    void SetFileVersion(const QString &value) { FFileVersion = value; }
    void SetOriginalFileName(const QString &value) { FOriginalFileName = value; }
    void SetPreRelease(bool value) { FPreRelease = value; }

private:
    QString FFileVersion;
    QString FProductName;
    QString FOriginalFileName;
    QString FArchitecture;
    bool FPreRelease = false;
};
