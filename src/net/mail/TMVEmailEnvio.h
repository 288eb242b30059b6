#pragma once

#include "TMVAlertList.h"
#include "TMVClientSmtp.h"
#include "TMVMailMessage.h"

#include <QStringList>

class TOpcaoSMTPModel;

// The rules of the send-mail window and of the SMTP page's test, without
// the windows: what is checked before a message goes, how the message is
// made, and the test message.
class TMVEmailEnvio
{
public:
    TMVEmailEnvio() = delete;

    // The client has user, password and server.
    static bool ServidorConfigurado(const TMVClientSmtp &client);
    // Every part of the field split at ";" must be an address; each failing
    // one adds "O campo <campo> contém email com erro <parte>". Returns
    // whether none failed.
    static bool ValidarEnderecos(const QString &campo, const QString &texto, TMVAlertList &alerts);
    // Adds "Arquivo anexo não encontrado <caminho>" for each missing file.
    static bool ValidarAnexos(const QStringList &anexos, TMVAlertList &alerts);

    // The footer: a rule, "Enviado através do software " with a link to the
    // product's page, a full stop and a link to the maker's site.
    static QString Rodape();
    // The message of the window: the sender kept, the three address fields
    // split at ";", one file attachment per path, the typed text and the
    // footer with every line break as "<br>", as HTML.
    static TMVMailMessage Montar(const TMVMailAddress &from, const QString &para, const QString &cc, const QString &cco,
                                 const QString &assunto, const QString &texto, const QStringList &anexos);

    // The SMTP page's checks of typed values ("Informe o servidor", …,
    // "Informe o tipo de conexão" for "Nenhum").
    static bool ValidarTeste(const TOpcaoSMTPModel &valores, TMVAlertList &alerts);
    // The test message to the support mailbox, through a client made from
    // the typed values. Raises what the client raises.
    static void EnviarTeste(const TOpcaoSMTPModel &valores, const TMVFWTransferLimits &limits);

    // The maker's support mailbox (settings file, OPTIONS/EMAILSUPORTE).
    static QString CaixaSuporte();
    static constexpr const char *CaixaSuportePadrao = "suporte@meridov.com.br";
};
