#pragma once

#include "TMVClientSmtp.h"
#include "TMVMailAddress.h"

class TOpcaoSMTPModel;

// The mail settings of the options row handed to a client and a sender.
class TQBFWLibSMTP
{
public:
    TQBFWLibSMTP() = delete;

    // Sender's name and address from the options row; false (address left as
    // it was) when there is no row or no working file.
    static bool ConfigurarMailAddress(TMVMailAddress &mailAddress);
    // Server, port, account and connection type from the options row; true
    // when user, server and password are set and the port is not 0.
    static bool ConfigurarSMTP(TMVClientSmtp &clientSmtp);
    // The same from given values (the SMTP page's, before they are saved).
    static bool ConfigurarSMTP(TMVClientSmtp &clientSmtp, const TOpcaoSMTPModel &smtp);

    // The connection types of SMTPTipoConexao.
    static bool IsSSL(const QString &tipoConexao);
    static bool IsTLS(const QString &tipoConexao);
};
