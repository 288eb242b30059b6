#pragma once

#include "TMVFWTransferLimits.h"
#include "TMVMailMessage.h"

#include <QString>

struct TMVSmtpCredentials
{
    QString UserName;
    QString Password;
};

// Sends one message through an SMTP server.
//
// Connection types: EnableSSL = TLS from the first byte ("SSL", usually port
// 465); RequireStartTLS = the connection must switch to TLS with STARTTLS
// before anything else is said ("TLS", usually port 587): a server that does
// not offer it is refused before the credentials go out. Neither: in clear
// ("Nenhum"). Certificates are verified against the system's store and the
// extra CA file, if any.
class TMVClientSmtp
{
public:
    TMVClientSmtp() = default;
    explicit TMVClientSmtp(const QString &host, int port = 25);

    QString Host() const { return FHost; }
    void SetHost(const QString &value) { FHost = value; }
    int Port() const { return FPort; }
    void SetPort(int value) { FPort = value; }
    TMVSmtpCredentials &Credentials() { return FCredentials; }
    const TMVSmtpCredentials &Credentials() const { return FCredentials; }
    bool EnableSSL() const { return FEnableSSL; }
    void SetEnableSSL(bool value) { FEnableSSL = value; }
    bool RequireStartTLS() const { return FRequireStartTLS; }
    void SetRequireStartTLS(bool value) { FRequireStartTLS = value; }
    void SetExtraCAFile(const QString &path) { FExtraCAFile = path; }
    void SetLimits(const TMVFWTransferLimits &limits) { FLimits = limits; }

    // Sends the message; true when the server took it. Failures to connect,
    // to secure the connection or to log in raise "Falha de autenticação,
    // verifique as configurações do SMTP." + two line breaks + the reason;
    // a missing attachment raises "Anexo de arquivo não encontrado: " + path
    // before anything is sent; a cancel raises EMVCanceled.
    bool Send(const TMVMailMessage &message);

    static constexpr const char *HeloName = "meridov";

private:
    QString FHost;
    int FPort = 25;
    TMVSmtpCredentials FCredentials;
    bool FEnableSSL = false;
    bool FRequireStartTLS = false;
    QString FExtraCAFile;
    TMVFWTransferLimits FLimits{10000, 30000, nullptr};
};
