/*
 * Checks the settings before they are saved, adding each broken rule to the inherited FAlerts
 * instead of stopping at the first. IsValid takes the general settings and ValidarSMTP the mail
 * settings; both report into the same list, so one object can run the two in turn. The password
 * checks need the connection named at construction, because the room for a protected password is
 * asked of the database column.
 */
#include "TOpcaoBLL.h"

#include "MVString.h"
#include "TOpcaoSMTPModel.h"
#include "security/TMVSecretColumn.h"
#include "security/TMVSecretStore.h"

#include <QDir>

namespace
{

const QString NewLine = QStringLiteral("\r\n");

// An empty path counts as not informed and passes; only a filled path whose folder is missing is
// reported.
bool PastaInexistente(const QString &pasta)
{
    return !MVString::Empty(pasta) && !QDir(pasta).exists();
}

} // namespace

TOpcaoBLL::TOpcaoBLL(const QString &connectionName)
    : FConnectionName(connectionName)
{
}

bool TOpcaoBLL::IsValid(const TOpcao &opcao, bool isInserting)
{
    // The returned value is not used: the verdict is the alert count at the end.
    TOpcaoBaseBLL::IsValid(opcao, isInserting);
    if (PastaInexistente(opcao.PastaPTA()))
        FAlerts.AddError(QStringLiteral("O caminho do aplicativo PTA não existe") + NewLine
            + QStringLiteral("Informado: ") + opcao.PastaPTA());
    if (PastaInexistente(opcao.PastaXML()))
        FAlerts.AddError(
            QStringLiteral("A pasta informada para o armazenamento do XML gerado não existe")
            + NewLine + QStringLiteral("Informado: ") + opcao.PastaXML());
    if (MVString::ToBoolean(opcao.UtilizarProxy())) {
        if (MVString::Empty(opcao.ProxyServidor()))
            FAlerts.AddError(QStringLiteral("O servidor Proxy não foi informado."));
        if (opcao.ProxyPorta() == 0)
            FAlerts.AddError(QStringLiteral("A porta do servidor Proxy não foi informada."));
    }
    const TMVSecretColumn coluna(QStringLiteral("Opcao"), QStringLiteral("ProxySenha"));
    const QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection(FConnectionName);
    if (!opcao.ProxySenha().isEmpty()
        && !TMVSecretStore::Fits(opcao.ProxySenha(), coluna.Length(db)))
        FAlerts.AddError(coluna.TooLongMessage(QStringLiteral("do servidor Proxy"), db));
    return FAlerts.Count() == 0;
}

// The result speaks for the mail password alone: errors already in the list do not turn it false.
bool TOpcaoBLL::ValidarSMTP(const TOpcaoSMTPModel &smtp)
{
    const TMVSecretColumn coluna(QStringLiteral("Opcao"), QStringLiteral("SMTPSenha"));
    const QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection(FConnectionName);
    if (!smtp.SMTPSenha().isEmpty() && !TMVSecretStore::Fits(smtp.SMTPSenha(), coluna.Length(db))) {
        FAlerts.AddError(coluna.TooLongMessage(QStringLiteral("do servidor SMTP"), db));
        return false;
    }
    return true;
}
