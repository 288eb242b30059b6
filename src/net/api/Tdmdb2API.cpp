/*
 * Hands out one shared API client and sets it up again from the application variables and the
 * settings file at each request. What a caller changes on the configured settings therefore lasts
 * only until the next GetAPIClient call. Defaults are put in place first and the file then
 * overrides them, so a missing file still leaves a complete setup.
 */
#include "Tdmdb2API.h"

#include "TMVApplication.h"
#include "TMVFWCurl.h"
#include "TMVFWProxySettings.h"
#include "TMVIniFile.h"
#include "TQBFWMain.h"
#include "lib/TLUMOEnderecos.h"
#include "security/TMVSecretStore.h"

#include <QFileInfo>

TMVFWAPIServerClient &Tdmdb2API::GetAPIClient()
{
    // A local static is built on the first call only, so the returned reference stays valid
    // between calls.
    static TMVFWAPIServerClient client;
    ConfigureAPICliente(client);
    return client;
}

void Tdmdb2API::ConfigureAPICliente(TMVFWAPIServerClient &client)
{
    const TMVApplication &app = TMVApplication::GetInstance();
    QString host;
    if (app.HasVar(QStringLiteral("APIHost")))
        host = app.GetVarText(QStringLiteral("APIHost")).trimmed();
    client.SetServer(host.isEmpty() ? QString::fromLatin1(TQBFWMain::DefaultAPIHost) : host);
    client.Request().SetProductKey(app.ProductKey());
    client.Request().SetProductVersion(app.ProductVersion());
    client.Request().SetTimeOut(ConnectTimeout);
    client.Request().SetReadTimeout(ReadTimeout);

    const QString arquivo = TLUMOEnderecos::ArquivoIni();
    TMVServerBaseStruct &account = client.BasicAuthentication();
    // The client outlives this call, so the account is emptied first: a user or password since
    // removed from the file must not linger.
    account = TMVServerBaseStruct();
    client.SetPort(80);
    client.SetProtocol(0);
    if (QFileInfo(arquivo).isFile()) {
        const TMVIniFile ini(arquivo);
        const QString options = QStringLiteral("OPTIONS");
        bool ok = false;
        const uint port = ini.ReadString(options, QStringLiteral("APIPORTA"), QString()).trimmed().toUInt(&ok);
        // Text that is no number, 0, or anything from 65536 up leaves the port at 80.
        if (ok && port > 0 && port < 65536)
            client.SetPort(port);
        client.SetProtocol(ini.ReadString(options, QStringLiteral("APIHTTPS"), QString()).trimmed().toUpper()
                                   == QLatin1String("S")
                               ? 1
                               : 0);
        account.Username = ini.ReadString(options, QStringLiteral("APIUSUARIO"), QString()).trimmed();
        const QString stored = ini.ReadString(options, QStringLiteral("APISENHA"), QString());
        // An empty entry skips the decoding and leaves the password as the reset above made it.
        if (!stored.isEmpty())
            account.Password = TMVSecretStore::Application().Unprotect(stored);
    }
    client.SetExtraCAFile(TMVFWCurl::ExtraCAFileSetting());
    client.Proxy() = TMVFWProxySettings::FromOptions();
}
