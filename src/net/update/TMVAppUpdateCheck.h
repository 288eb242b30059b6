#pragma once

#include "TMVFWFileVersionInfo.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

// What the silent update check found.
struct TMVAppUpdateResult
{
    enum class TKind {
        Nothing,          // no newer version, no network, an error: nothing to say
        NewerInstalled,   // newer, but the program belongs to the system's packages
        NewerPortable,    // newer, and the application folder is the user's to replace
    };
    TKind Kind = TKind::Nothing;
    QString Versao;     // the server's version
    QString ControlUrl; // address of the control file (portable installs)
    QString Pagina;     // the download page to open (installed by packages)
};

// The check of the update, without windows: "AutoUpdate", the version
// request with its kind, the comparison and where the update would come
// from. Never raises: every failure is "nothing".
//
// Made on the window's thread (it reads the application variables, the
// settings and the proxy of the options there); Execute may then run on
// another thread, as it touches nothing shared.
class TMVAppUpdateCheck
{
public:
    // versionSource: asks the API (id, kind) -> version; by default TAplicativo.
    using TVersionSource = std::function<QString(const QString &idAplicativo, const QString &tipoVersao)>;

    explicit TMVAppUpdateCheck(TMVFWFileVersionInfo info = TMVFWFileVersionInfo(), TVersionSource source = {});

    TMVAppUpdateResult Execute();
    // The host the version request goes to (the default one when "APIHost"
    // is empty); empty with a source given by the caller.
    QString ServidorConsultado() const { return FServidor; }
    // A flag that stops the version request at once (a window's "Cancelar").
    void SetCancelFlag(const std::atomic_bool *cancel);

    // "lumo" from "lumo" or "LUMO.exe".
    static QString IdAplicativo(const TMVFWFileVersionInfo &info);
    static QString INFFileName(const QString &idAplicativo) { return idAplicativo + QStringLiteral("_update.inf"); }
    // http://<server>/arquivos/[app-build/]<id>/<inf>
    static QString ControlFileUrl(const QString &downloadServer, const QString &idAplicativo, bool preRelease);
    // Each "localversion =<id>.exe" (any case) becomes "localversion =<exe>"
    // when the executable carries another name.
    static QString RewriteLocalVersion(const QString &control, const QString &idAplicativo, const QString &exeName);
    // A folder the user may not write, or one under /usr or /opt, belongs to
    // the system's package manager.
    static bool IsPackageInstalled(const QString &applicationFolder);

    // Settings (OPTIONS/DOWNLOADHOST, OPTIONS/PAGINADOWNLOAD).
    static QString DownloadServer();
    static QString DownloadPage();
    static constexpr const char *DefaultDownloadServer = "download.meridov.com.br";

private:
    TMVFWFileVersionInfo FInfo;
    TVersionSource FSource;
    std::shared_ptr<class TAplicativo> FAplicativo;
    bool FAutoUpdate = false;
    QString FServidor;
    QString FDownloadServer;
    QString FDownloadPage;
};
