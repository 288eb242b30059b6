/*
 * Turns the stored options row into the proxy for a transfer, falling back to a disabled proxy
 * when the row cannot be read.
 */
#include "TMVFWProxySettings.h"

#include "TMVFWDBConnection.h"
#include "opcao/TOpcaoDAL.h"
#include "security/TMVSecretStore.h"

#include <QSqlDatabase>

TMVFWProxy TMVFWProxySettings::FromOptions()
{
    TMVFWProxy proxy;
    try {
        if (!TMVFWDBConnection::GetInstance().GetConnection().isOpen())
            return proxy;
        TOpcaoDAL dal(TMVSecretStore::Application());
        const std::unique_ptr<TOpcao> opcao = dal.Find();
        if (!opcao)
            return proxy;
        // Only "S", in either case and with spaces around it ignored, enables the proxy.
        proxy.Enabled = opcao->UtilizarProxy().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
        proxy.Host = opcao->ProxyServidor().trimmed();
        proxy.Port = static_cast<quint32>(qMax(0, opcao->ProxyPorta()));
        proxy.Username = opcao->ProxyUsuario().trimmed();
        proxy.Password = opcao->ProxySenha();
    } catch (const std::exception &) {
        // A fresh object, so that a failure halfway through the fields cannot return a partly
        // filled proxy.
        return TMVFWProxy();
    }
    return proxy;
}
