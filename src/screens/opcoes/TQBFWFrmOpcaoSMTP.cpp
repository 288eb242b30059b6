/*
 * Edits the mail account settings and lets the user try them before they are stored. Mostrar fills
 * the widgets from the shared options; Valores builds a row from the widgets, and both Ler and
 * Testar use it, so the test runs with the same values that OK would hand over. Unticking the box
 * empties the fields as well as disabling them. Testar checks the values first, then sends under a
 * wait window and reports the result, except after a cancel.
 */
#include "TQBFWFrmOpcaoSMTP.h"

#include <EMVException.h>
#include <MVEnvironment.h>
#include <MVString.h>
#include <TMVAlertList.h>
#include <base/MVWindows.h>
#include <base/TMVFrmAguarde.h>
#include <mail/TMVEmailEnvio.h>
#include <opcao/TOpcoesEdicao.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TQBFWFrmOpcaoSMTP::TQBFWFrmOpcaoSMTP(TOpcoesEdicao &edicao, QWidget *parent)
    : QWidget(parent), FEdicao(edicao)
{
    auto *layout = new QVBoxLayout(this);
    FCkHabilitar = new QCheckBox(QStringLiteral("&Habilitar SMTP"), this);
    FCkHabilitar->setObjectName(QStringLiteral("ckHabilitarSMTP"));
    layout->addWidget(FCkHabilitar);

    auto *servidor = new QGroupBox(QStringLiteral("Informações do Servidor"), this);
    auto *formServidor = new QFormLayout(servidor);
    FEdServidor = new QLineEdit(servidor);
    FEdServidor->setObjectName(QStringLiteral("edSMTPServidor"));
    FEdServidor->setMaxLength(255);
    FEdPorta = new QSpinBox(servidor);
    FEdPorta->setObjectName(QStringLiteral("edSMTPPorta"));
    FEdPorta->setRange(0, 65535);
    // Port 0 is displayed as blank, which lets AoMarcar empty this field by setting 0.
    FEdPorta->setSpecialValueText(QStringLiteral(" "));
    FEdUsuario = new QLineEdit(servidor);
    FEdUsuario->setObjectName(QStringLiteral("edSMTPUsuario"));
    FEdUsuario->setMaxLength(50);
    FEdSenha = new QLineEdit(servidor);
    FEdSenha->setObjectName(QStringLiteral("edSMTPSenha"));
    FEdSenha->setEchoMode(QLineEdit::Password);
    FCbTipoConexao = new QComboBox(servidor);
    FCbTipoConexao->setObjectName(QStringLiteral("cbSMTPTipoConexao"));
    // The second argument, not the caption, is what Mostrar looks up and Valores stores. Mostrar
    // searches in upper case, so a new type needs its data in upper case to be found.
    FCbTipoConexao->addItem(QStringLiteral("Nenhum"), QString());
    FCbTipoConexao->addItem(QStringLiteral("SSL"), QStringLiteral("SSL"));
    FCbTipoConexao->addItem(QStringLiteral("TLS"), QStringLiteral("TLS"));
    formServidor->addRow(QStringLiteral("Servidor:"), FEdServidor);
    formServidor->addRow(QStringLiteral("Porta:"), FEdPorta);
    formServidor->addRow(QStringLiteral("Usuário:"), FEdUsuario);
    formServidor->addRow(QStringLiteral("Senha:"), FEdSenha);
    formServidor->addRow(QStringLiteral("Usar o seguinte tipo de conexão criptografada:"), FCbTipoConexao);
    layout->addWidget(servidor);

    auto *usuario = new QGroupBox(QStringLiteral("Informações do Usuário"), this);
    auto *formUsuario = new QFormLayout(usuario);
    FEdNome = new QLineEdit(usuario);
    FEdNome->setObjectName(QStringLiteral("edSMTPNome"));
    FEdNome->setMaxLength(60);
    FEdEmail = new QLineEdit(usuario);
    FEdEmail->setObjectName(QStringLiteral("edSMTPEmail"));
    FEdEmail->setMaxLength(255);
    formUsuario->addRow(QStringLiteral("Nome:"), FEdNome);
    formUsuario->addRow(QStringLiteral("Endereço de Email:"), FEdEmail);
    layout->addWidget(usuario);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    FBtnTestar = new QPushButton(QStringLiteral("T&estar Configurações da Conta..."), this);
    FBtnTestar->setObjectName(QStringLiteral("btnTestarSMTP"));
    botoes->addWidget(FBtnTestar);
    layout->addLayout(botoes);
    layout->addStretch(1);

    // clicked answers the user and not setChecked, so filling the box in Mostrar does not set off
    // AoMarcar before the other fields are loaded; Mostrar calls it itself at the end.
    connect(FCkHabilitar, &QCheckBox::clicked, this, &TQBFWFrmOpcaoSMTP::AoMarcar);
    connect(FBtnTestar, &QPushButton::clicked, this, &TQBFWFrmOpcaoSMTP::Testar);
}

void TQBFWFrmOpcaoSMTP::Habilitar()
{
    const bool habilitado = FCkHabilitar->isChecked();
    // Naming the list's type lets pointers to different widget classes convert to QWidget. The
    // test button follows the box too, so no test can be started while SMTP is off.
    for (QWidget *campo : std::initializer_list<QWidget *>{FEdServidor, FEdPorta, FEdUsuario, FEdSenha, FCbTipoConexao,
                                                           FEdNome, FEdEmail, FBtnTestar})
        campo->setEnabled(habilitado);
}

void TQBFWFrmOpcaoSMTP::AoMarcar()
{
    // The clearing is final for this page: ticking the box again enables blank fields and does not
    // bring the old values back.
    if (!FCkHabilitar->isChecked()) {
        FEdServidor->clear();
        FEdPorta->setValue(0);
        FEdSenha->clear();
        FEdUsuario->clear();
        FCbTipoConexao->setCurrentIndex(0);
        FEdNome->clear();
        FEdEmail->clear();
    }
    Habilitar();
}

void TQBFWFrmOpcaoSMTP::Mostrar()
{
    const TOpcaoSMTPModel &smtp = FEdicao.SMTP();
    FCkHabilitar->setChecked(MVString::Trim(smtp.HabilitarSMTP()).toUpper() == QLatin1String("S"));
    FEdServidor->setText(smtp.SMTPServidor());
    FEdPorta->setValue(smtp.SMTPPorta());
    FEdUsuario->setText(smtp.SMTPUsuario());
    FEdSenha->setText(smtp.SMTPSenha());
    // A stored "tls " is trimmed and raised to "TLS" and found at row 2. An unknown type gives -1,
    // which the next line turns into row 0, "Nenhum".
    const int tipo = FCbTipoConexao->findData(MVString::Trim(smtp.SMTPTipoConexao()).toUpper());
    FCbTipoConexao->setCurrentIndex(tipo < 0 ? 0 : tipo);
    FEdNome->setText(smtp.SMTPNome());
    FEdEmail->setText(smtp.SMTPEmail());
    // Runs last because it may clear what was just loaded: a row whose SMTP is off appears with
    // blank fields, and Ler then writes those blanks to the working copy.
    AoMarcar();
}

TOpcaoSMTPModel TQBFWFrmOpcaoSMTP::Valores() const
{
    // Starts from a copy of the current row, so columns without a widget here keep their values,
    // and a test leaves the shared options untouched.
    TOpcaoSMTPModel smtp = FEdicao.SMTP();
    smtp.SetHabilitarSMTP(FCkHabilitar->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    smtp.SetSMTPServidor(FEdServidor->text().trimmed());
    smtp.SetSMTPPorta(FEdPorta->value());
    smtp.SetSMTPUsuario(FEdUsuario->text().trimmed());
    // Taken exactly as typed, as blanks may be part of the password.
    smtp.SetSMTPSenha(FEdSenha->text());
    smtp.SetSMTPTipoConexao(FCbTipoConexao->currentData().toString());
    smtp.SetSMTPNome(FEdNome->text().trimmed());
    smtp.SetSMTPEmail(FEdEmail->text().trimmed());
    return smtp;
}

void TQBFWFrmOpcaoSMTP::Ler()
{
    FEdicao.SMTP() = Valores();
}

void TQBFWFrmOpcaoSMTP::Testar()
{
    // The lambda below borrows this snapshot by reference, so it has to live until the sending has
    // ended.
    const TOpcaoSMTPModel valores = Valores();
    TMVAlertList alertas;
    // Settings that fail the check are listed as alerts and no message is sent.
    if (!TMVEmailEnvio::ValidarTeste(valores, alertas)) {
        MVWindows::AlertBox(&alertas);
        return;
    }
    try {
        TMVFrmAguarde::Executar(this, QStringLiteral("Enviando a mensagem de teste..."),
                                [&valores](const std::atomic_bool &cancelar) {
                                    // The flag's address goes along so that the sending code can
                                    // notice a cancel while it is at work.
                                    TMVEmailEnvio::EnviarTeste(valores, {10000, 30000, &cancelar});
                                });
    } catch (const EMVCanceled &) {
        return;
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, QStringLiteral("Erro no teste do SMTP+") + MVEnvironment::NewLine() + e.message(),
                              QStringLiteral("Erro no teste do SMTP"), QMessageBox::Warning);
        return;
    }
    // Reached only when Executar returned without an exception.
    MVWindows::MessageBox(this, QStringLiteral("Parabéns! Todos os testes foram concluídos com êxito."),
                          QStringLiteral("Testar configurações da conta"), QMessageBox::Warning);
}
