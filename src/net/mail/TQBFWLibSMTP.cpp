/*
 * Reads the stored mail options and copies them into a sender address or an SMTP client. Both
 * reading paths go through LerOpcoes, where a null result means there is nothing to copy and the
 * target stays untouched. The overload that takes a model does the copying for stored and for
 * unsaved values alike.
 */
#include "TQBFWLibSMTP.h"

#include "TMVFWCurl.h"
#include "TMVFWDBConnection.h"
#include "opcao/TOpcaoDAL.h"
#include "security/TMVSecretStore.h"

#include <QSqlDatabase>

namespace {
std::unique_ptr<TOpcaoSMTPModel> LerOpcoes()
{
    // Tested first so that the query is not tried on a closed connection.
    if (!TMVFWDBConnection::GetInstance().GetConnection().isOpen())
        return nullptr;
    TOpcaoDAL dal(TMVSecretStore::Application());
    return dal.FindSMTP();
}
} // namespace

bool TQBFWLibSMTP::IsSSL(const QString &tipoConexao)
{
    return tipoConexao.trimmed().compare(QLatin1String("SSL"), Qt::CaseInsensitive) == 0;
}

bool TQBFWLibSMTP::IsTLS(const QString &tipoConexao)
{
    return tipoConexao.trimmed().compare(QLatin1String("TLS"), Qt::CaseInsensitive) == 0;
}

bool TQBFWLibSMTP::ConfigurarMailAddress(TMVMailAddress &mailAddress)
{
    const std::unique_ptr<TOpcaoSMTPModel> smtp = LerOpcoes();
    if (!smtp)
        return false;
    mailAddress.DisplayName = smtp->SMTPNome();
    mailAddress.Address = smtp->SMTPEmail();
    return true;
}

bool TQBFWLibSMTP::ConfigurarSMTP(TMVClientSmtp &clientSmtp)
{
    const std::unique_ptr<TOpcaoSMTPModel> smtp = LerOpcoes();
    if (!smtp)
        return false;
    return ConfigurarSMTP(clientSmtp, *smtp);
}

bool TQBFWLibSMTP::ConfigurarSMTP(TMVClientSmtp &clientSmtp, const TOpcaoSMTPModel &smtp)
{
    clientSmtp.SetHost(smtp.SMTPServidor());
    clientSmtp.Credentials().UserName = smtp.SMTPUsuario();
    clientSmtp.Credentials().Password = smtp.SMTPSenha();
    clientSmtp.SetPort(smtp.SMTPPorta());
    // At most one of the two flags is set, as the type is compared with one word each; " ssl "
    // still matches, and other text clears both.
    clientSmtp.SetEnableSSL(IsSSL(smtp.SMTPTipoConexao()));
    clientSmtp.SetRequireStartTLS(IsTLS(smtp.SMTPTipoConexao()));
    clientSmtp.SetExtraCAFile(TMVFWCurl::ExtraCAFileSetting());
    // The client has been changed by now even when this gives false.
    return !smtp.SMTPUsuario().isEmpty() && !smtp.SMTPServidor().isEmpty() && !smtp.SMTPSenha().isEmpty()
           && smtp.SMTPPorta() != 0;
}
