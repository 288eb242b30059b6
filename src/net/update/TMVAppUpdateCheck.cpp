/*
 * Finds out whether a newer version exists and how the user could get it. The constructor reads
 * the settings and builds the API client; Execute then works from the members, asks the version
 * source, compares, and chooses between a control file to update from and a page to open. The
 * source is a function, so a caller can replace the API request with its own. The static helpers
 * build the names and addresses that the updater also relies on.
 */
#include "TMVAppUpdateCheck.h"

#include "MVString.h"
#include "TAplicativo.h"
#include "TMVApplication.h"
#include "TMVFWVersao.h"
#include "TMVIniFile.h"
#include "TQBFWMain.h"
#include "lib/TLUMOEnderecos.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString Setting(const QString &key, const QString &fallback)
{
    const QString arquivo = TLUMOEnderecos::ArquivoIni();
    QString value;
    // A missing settings file and a blank value both end in the fallback.
    if (QFileInfo(arquivo).isFile())
        value = TMVIniFile(arquivo).ReadString(QStringLiteral("OPTIONS"), key, QString()).trimmed();
    return value.isEmpty() ? fallback : value;
}

bool AutoUpdate()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    if (!app.HasVar(QStringLiteral("AutoUpdate")))
        return false;
    const QString value = app.GetVarText(QStringLiteral("AutoUpdate")).trimmed().toUpper();
    // Any other text, as well as a variable that does not exist, leaves the check off.
    return value == QLatin1String("S") || value == QLatin1String("SIM") || value == QLatin1String("TRUE");
}

// "APIHost" empty: the default host for the call, the variable as it was after.
class TAPIHostDuringCall
{
public:
    TAPIHostDuringCall()
    {
        TMVApplication &app = TMVApplication::GetInstance();
        // Kept as read, not trimmed, because the destructor writes this same text back.
        FRead = app.HasVar(QStringLiteral("APIHost")) ? app.GetVarText(QStringLiteral("APIHost")) : QString();
        if (FRead.trimmed().isEmpty())
            app.SetVar(QStringLiteral("APIHost"), QString::fromLatin1(TQBFWMain::DefaultAPIHost));
    }
    ~TAPIHostDuringCall() { TMVApplication::GetInstance().SetVar(QStringLiteral("APIHost"), FRead); }

private:
    QString FRead;
};
} // namespace

TMVAppUpdateCheck::TMVAppUpdateCheck(TMVFWFileVersionInfo info, TVersionSource source)
    : FInfo(std::move(info))
    , FSource(std::move(source))
    , FAutoUpdate(AutoUpdate())
{
    // With the check off FSource may stay empty; Execute tests the same flag before it calls it.
    if (!FAutoUpdate)
        return;
    FDownloadServer = DownloadServer();
    FDownloadPage = DownloadPage();
    if (!FSource) {
        std::shared_ptr<TAplicativo> aplicativo;
        {
            // The guard lives just as long as the client's construction, so the default host is
            // visible to the configuration, and the old value returns even if that raises.
            TAPIHostDuringCall host;
            aplicativo = std::make_shared<TAplicativo>();
        }
        FAplicativo = aplicativo;
        FServidor = aplicativo->Client().Server();
        // The function holds its own share of the client, so the client lives as long as any copy
        // of the source does.
        FSource = [aplicativo](const QString &id, const QString &kind) {
            return aplicativo->GetUltimaVersaoAplicativo(id, kind);
        };
    }
}

void TMVAppUpdateCheck::SetCancelFlag(const std::atomic_bool *cancel)
{
    // With a source given by the caller there is no client here, and the flag is ignored.
    if (FAplicativo)
        FAplicativo->Client().SetCancelFlag(cancel);
}

QString TMVAppUpdateCheck::IdAplicativo(const TMVFWFileVersionInfo &info)
{
    QString name = info.OriginalFileName();
    // Without an original name in the version data the running file's name serves; with no
    // application object either, the id is empty.
    if (name.trimmed().isEmpty() && QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    static const QRegularExpression exe(QStringLiteral("\\.exe"), QRegularExpression::CaseInsensitiveOption);
    return name.toLower().remove(exe);
}

QString TMVAppUpdateCheck::ControlFileUrl(const QString &downloadServer, const QString &idAplicativo, bool preRelease)
{
    // For "lumo" the path is /arquivos/lumo/lumo_update.inf, and for a pre-release
    // /arquivos/app-build/lumo/lumo_update.inf.
    return QStringLiteral("http://") + downloadServer + QStringLiteral("/arquivos/")
           + (preRelease ? QStringLiteral("app-build/") : QString()) + idAplicativo + QLatin1Char('/')
           + INFFileName(idAplicativo);
}

QString TMVAppUpdateCheck::RewriteLocalVersion(const QString &control, const QString &idAplicativo,
                                               const QString &exeName)
{
    if (exeName.trimmed().compare(idAplicativo + QStringLiteral(".exe"), Qt::CaseInsensitive) == 0)
        return control;
    // Escaped so that the dot in ".exe" matches only a dot. With id "lumo" and an executable named
    // "lumo", "localversion =lumo.exe" becomes "localversion =lumo".
    const QRegularExpression line(QRegularExpression::escape(QStringLiteral("localversion =") + idAplicativo
                                                             + QStringLiteral(".exe")),
                                  QRegularExpression::CaseInsensitiveOption);
    QString rewritten = control;
    return rewritten.replace(line, QStringLiteral("localversion =") + exeName);
}

bool TMVAppUpdateCheck::IsPackageInstalled(const QString &applicationFolder)
{
    // Links are resolved first, so a link in the user's folder that leads into /opt counts as
    // /opt. A folder that does not exist gives an empty path, which is not writable and so counts
    // as installed.
    const QString folder = QFileInfo(applicationFolder).canonicalFilePath();
    if (folder.startsWith(QLatin1String("/usr/")) || folder.startsWith(QLatin1String("/opt/")))
        return true;
    return !QFileInfo(folder).isWritable();
}

QString TMVAppUpdateCheck::DownloadServer()
{
    return Setting(QStringLiteral("DOWNLOADHOST"), QString::fromLatin1(DefaultDownloadServer));
}

QString TMVAppUpdateCheck::DownloadPage()
{
    return Setting(QStringLiteral("PAGINADOWNLOAD"), TMVApplication::GetInstance().ProductURL());
}

TMVAppUpdateResult TMVAppUpdateCheck::Execute()
{
    TMVAppUpdateResult result;
    try {
        if (!FAutoUpdate)
            return result;
        const QString id = IdAplicativo(FInfo);
        // The kind follows the running build: a pre-release asks for "B" and is compared with
        // pre-releases, a release with "R".
        const QString versao = FSource(id, FInfo.PreRelease() ? QStringLiteral("B") : QStringLiteral("R"));
        if (versao.trimmed().isEmpty())
            return result;
        // A build without a version counts the server's as newer, but has no
        // address to update from: the user is sent to the download page.
        const bool semVersao = FInfo.FileVersion().trimmed().isEmpty();
        if (!semVersao && !TMVFWVersao::IsNewer(FInfo.FileVersion(), versao))
            return result;
        // From here on the result says "newer"; the earlier returns leave Kind at Nothing.
        result.Versao = versao;
        const QString folder = QCoreApplication::instance()
                                   ? QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
                                   : QString();
        // An unknown folder is treated like a packaged one, since there is no place known where
        // files could be replaced.
        if (semVersao || folder.isEmpty() || IsPackageInstalled(folder)) {
            result.Kind = TMVAppUpdateResult::TKind::NewerInstalled;
            result.Pagina = FDownloadPage;
        } else {
            result.Kind = TMVAppUpdateResult::TKind::NewerPortable;
            result.ControlUrl = ControlFileUrl(FDownloadServer, id, FInfo.PreRelease());
            result.Pagina = FDownloadPage;
        }
    } catch (...) {
        // A fresh result, so a version already filled in does not leave with a failure.
        return TMVAppUpdateResult();
    }
    return result;
}
