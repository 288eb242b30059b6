/*
 * Checks what the user typed, composes the HTML message with its footer, and sends the SMTP test
 * mail. The checks add their findings to the caller's alert list and return a verdict, so one pass
 * can show several errors together. Sending itself is left to TMVClientSmtp, whose exceptions pass
 * through EnviarTeste untouched. The caller must run the checks first, as neither Montar nor
 * EnviarTeste repeats them.
 */
#include "TMVEmailEnvio.h"

#include "MVValid.h"
#include "TMVApplication.h"
#include "TMVIniFile.h"
#include "TQBFWLibSMTP.h"
#include "lib/TLUMOEnderecos.h"
#include "opcao/TOpcaoSMTPModel.h"

#include <QFileInfo>

bool TMVEmailEnvio::ServidorConfigurado(const TMVClientSmtp &client)
{
    return !client.Credentials().UserName.trimmed().isEmpty() && !client.Credentials().Password.isEmpty()
           && !client.Host().trimmed().isEmpty();
}

bool TMVEmailEnvio::ValidarEnderecos(const QString &campo, const QString &texto, TMVAlertList &alerts)
{
    // A blank field counts as valid, so true does not mean that there is a recipient.
    if (texto.trimmed().isEmpty())
        return true;
    bool valido = true;
    // The loop goes on after a bad part: in "x;y" both are tested and each failing one gets its
    // own alert.
    for (const QString &parte : texto.split(QLatin1Char(';'))) {
        if (!MVValid::ValidEmail(parte, true)) {
            alerts.AddError(QStringLiteral("O campo ") + campo + QStringLiteral(" contém email com erro ") + parte);
            valido = false;
        }
    }
    return valido;
}

bool TMVEmailEnvio::ValidarAnexos(const QStringList &anexos, TMVAlertList &alerts)
{
    bool valido = true;
    for (const QString &anexo : anexos) {
        // A folder is refused as well as a path that does not exist.
        if (!QFileInfo(anexo).isFile()) {
            alerts.AddError(QStringLiteral("Arquivo anexo não encontrado ") + anexo);
            valido = false;
        }
    }
    return valido;
}

QString TMVEmailEnvio::Rodape()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    auto escape = [](const QString &text) { return text.toHtmlEscaped(); };
    // The values are escaped because they land in HTML text and attributes. One arg call with four
    // values fills the places in a single pass, so a "%2" inside a product address is not replaced
    // in turn.
    return QStringLiteral("<hr>Enviado através do software <a href=\"%1\">%2</a>. <a href=\"%3\">%4</a>")
        .arg(escape(app.ProductURL()), escape(app.ProductName()), escape(app.CompanyURL()), escape(app.CompanyName()));
}

TMVMailMessage TMVEmailEnvio::Montar(const TMVMailAddress &from, const QString &para, const QString &cc,
                                     const QString &cco, const QString &assunto, const QString &texto,
                                     const QStringList &anexos)
{
    TMVMailMessage message;
    message.From = from;
    message.To = TMVMailMessage::SplitAddresses(para);
    message.CC = TMVMailMessage::SplitAddresses(cc);
    message.BCC = TMVMailMessage::SplitAddresses(cco);
    message.Subject = assunto;
    for (const QString &anexo : anexos)
        message.Attachments.append({anexo, QString()});
    // The footer is added before the replacements so that the line break in front of it becomes
    // "<br>" as well.
    QString body = texto + QStringLiteral("\n") + Rodape();
    // Windows breaks are reduced first: "a\r\nb" ends as "a<br>b", with no stray carriage return
    // left behind.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    message.Body = body;
    message.IsBodyHtml = true;
    return message;
}

bool TMVEmailEnvio::ValidarTeste(const TOpcaoSMTPModel &valores, TMVAlertList &alerts)
{
    // The list may already hold errors from other checks, so only growth counts: 2 before and 3
    // after gives false, 2 and 2 gives true.
    const int antes = alerts.GetErrorsCount();
    if (valores.SMTPServidor().trimmed().isEmpty())
        alerts.AddError(QStringLiteral("Informe o servidor"));
    if (valores.SMTPPorta() == 0)
        alerts.AddError(QStringLiteral("Informe a porta"));
    if (valores.SMTPUsuario().trimmed().isEmpty())
        alerts.AddError(QStringLiteral("Informe o usuário"));
    if (valores.SMTPSenha().isEmpty())
        alerts.AddError(QStringLiteral("Informe a senha"));
    if (!TQBFWLibSMTP::IsSSL(valores.SMTPTipoConexao()) && !TQBFWLibSMTP::IsTLS(valores.SMTPTipoConexao()))
        alerts.AddError(QStringLiteral("Informe o tipo de conexão"));
    return alerts.GetErrorsCount() == antes;
}

void TMVEmailEnvio::EnviarTeste(const TOpcaoSMTPModel &valores, const TMVFWTransferLimits &limits)
{
    TMVClientSmtp client;
    TQBFWLibSMTP::ConfigurarSMTP(client, valores);
    client.SetLimits(limits);
    TMVMailMessage message;
    // If the typed address or name is blank, Send puts the login name in its place.
    message.From = {valores.SMTPEmail(), valores.SMTPNome(), {}, {}};
    message.To = TMVMailMessage::SplitAddresses(CaixaSuporte());
    const QString texto = QStringLiteral("Teste de envio de Email ") + TMVApplication::GetInstance().ProductName();
    message.Subject = texto;
    message.Body = texto;
    // The result needs no test, because Send throws on failure.
    client.Send(message);
}

QString TMVEmailEnvio::CaixaSuporte()
{
    const QString arquivo = TLUMOEnderecos::ArquivoIni();
    QString caixa;
    if (QFileInfo(arquivo).isFile())
        caixa = TMVIniFile(arquivo).ReadString(QStringLiteral("OPTIONS"), QStringLiteral("EMAILSUPORTE"), QString()).trimmed();
    // A missing file, a missing entry and a blank one all lead to the built-in mailbox.
    return caixa.isEmpty() ? QString::fromLatin1(CaixaSuportePadrao) : caixa;
}
