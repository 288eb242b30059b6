#pragma once

#include <QDialog>

#include <mail/TMVMailMessage.h>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStatusBar;
class QToolButton;
class TMVClientSmtp;

// "Enviar e-mail": the message a caller prepared (sender, recipients,
// subject, text, attachments) completed by the user and sent through the
// client given. "Enviar" checks the server settings, the addresses, the
// subject and the attachments first; the sending itself runs behind a
// cancellable waiting window. OK result after a successful send, Cancel
// otherwise. The message and the client stay the caller's.
class TMVFrmSendMail : public QDialog
{
    Q_OBJECT

public:
    TMVFrmSendMail(const TMVMailMessage &mailMessage, TMVClientSmtp &clientSmtp, QWidget *parent = nullptr);

    QLineEdit *EdPara() const { return FEdPara; }
    QLineEdit *EdCc() const { return FEdCc; }
    QLineEdit *EdCco() const { return FEdCco; }
    QLineEdit *EdAssunto() const { return FEdAssunto; }
    QListWidget *ListaAnexos() const { return FListaAnexos; }
    QPlainTextEdit *EdTexto() const { return FEdTexto; }
    QToolButton *BtnAnexar() const { return FBtnAnexar; }
    QToolButton *BtnEnviar() const { return FBtnEnviar; }
    QToolButton *BtnSair() const { return FBtnSair; }
    QStatusBar *Status() const { return FStatus; }

    void Anexar();
    // What "Enviar" does: true when the message went.
    bool Enviar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool Verificar();
    QStringList Anexos() const;

    TMVMailAddress FFrom;
    TMVClientSmtp &FClientSmtp;
    QLineEdit *FEdPara = nullptr;
    QLineEdit *FEdCc = nullptr;
    QLineEdit *FEdCco = nullptr;
    QLineEdit *FEdAssunto = nullptr;
    QListWidget *FListaAnexos = nullptr;
    QPlainTextEdit *FEdTexto = nullptr;
    QToolButton *FBtnAnexar = nullptr;
    QToolButton *FBtnEnviar = nullptr;
    QToolButton *FBtnSair = nullptr;
    QStatusBar *FStatus = nullptr;
};
