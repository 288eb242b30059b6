/*
 * Shows the outcome of a finished backup and offers two follow-up actions. FResultado supplies the
 * texts of both files and decides whether the backup may go to the support, which enables the mail
 * button or shows the warning instead. AbrirLocal and EnviarSuporte work on the path kept in
 * FArquivoBackup. Mailing prepares a message and opens the mail window with it; nothing is sent
 * from here directly.
 */
#include "TQBFWFrmBackupMensagem.h"

#include "base/MVWindows.h"
#include "email/TMVFrmSendMail.h"

#include <MVFormat.h>
#include <TMVApplication.h>
#include <lib/TLUMOLib.h>
#include <mail/TMVClientSmtp.h>
#include <mail/TMVEmailEnvio.h>
#include <mail/TQBFWLibSMTP.h>

#include <QDate>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

// The plain path is kept beside FResultado because the field shows a text prepared for reading,
// which need not be usable as a path.
TQBFWFrmBackupMensagem::TQBFWFrmBackupMensagem(const QString &arquivoOrigem, const QString &arquivoBackup,
                                               QWidget *parent)
    : TMVfrmDialogWH(parent), FResultado(arquivoOrigem, arquivoBackup), FArquivoBackup(arquivoBackup)
{
    setWindowTitle(QStringLiteral("Backup Concluído"));
    setObjectName(QStringLiteral("QBFWFrmBackupMensagem"));
    SetTextHeader(QStringLiteral("<b>O Arquivo de backup foi gerado com sucesso</b>"));
    SetImageHeader(QStringLiteral("backup"));

    // Adds the label and its field at the end of the layout, so the order of the calls is the
    // order on the screen.
    auto campo = [this](const QString &rotulo, const QString &texto, const char *nome) {
        auto *label = new QLabel(rotulo, this);
        auto *edit = new QLineEdit(texto, this);
        edit->setObjectName(QLatin1String(nome));
        edit->setReadOnly(true);
        // A long path would otherwise be scrolled to its end; this shows its beginning.
        edit->setCursorPosition(0);
        label->setBuddy(edit);
        ClientLayout()->addWidget(label);
        ClientLayout()->addWidget(edit);
        return edit;
    };
    FEdOrigem = campo(QStringLiteral("Nome do arquivo de Or&igem"), FResultado.TextoOrigem(), "edOrigem");
    ClientLayout()->addSpacing(6);
    FEdBackup = campo(QStringLiteral("Nome do arquivo &Backup"), FResultado.TextoBackup(), "edBackup");
    FLblAviso = new QLabel(TQBFWBackupResultado::AvisoLimite(), this);
    FLblAviso->setObjectName(QStringLiteral("lblAviso"));
    FLblAviso->setStyleSheet(QStringLiteral("color: #b00000;"));
    ClientLayout()->addSpacing(6);
    ClientLayout()->addWidget(FLblAviso);
    ClientLayout()->addStretch(1);

    FBtnAbrirLocal = new QPushButton(QStringLiteral("Abrir &Local do Arquivo"), this);
    FBtnAbrirLocal->setObjectName(QStringLiteral("btnAbrirLocal"));
    FBtnEnviarSuporte = new QPushButton(QStringLiteral("&Enviar para suporte"), this);
    FBtnEnviarSuporte->setObjectName(QStringLiteral("btnEnviarSuporte"));
    // Positions 0 and 1 put both buttons ahead of those the dialog already has.
    ButtonLayout()->insertWidget(0, FBtnAbrirLocal);
    ButtonLayout()->insertWidget(1, FBtnEnviarSuporte);

    // One answer drives both widgets, so the warning is visible exactly when the button is
    // disabled.
    const bool podeEnviar = FResultado.PodeEnviarSuporte();
    FBtnEnviarSuporte->setEnabled(podeEnviar);
    FLblAviso->setVisible(!podeEnviar);
    // OK alone closes the window.
    BtnCancelar()->setVisible(false);
    BtnOK()->setFocus();

    connect(FBtnAbrirLocal, &QPushButton::clicked, this, &TQBFWFrmBackupMensagem::AbrirLocal);
    connect(FBtnEnviarSuporte, &QPushButton::clicked, this, &TQBFWFrmBackupMensagem::EnviarSuporte);
    resize(560, 260);
}

void TQBFWFrmBackupMensagem::AbrirLocal()
{
    // The file managers of this platform open the folder that holds the file.
    MVWindows::AbrirNoDesktop(this, QUrl::fromLocalFile(QFileInfo(FArquivoBackup).absolutePath()),
                              QStringLiteral("da pasta do backup"));
}

// Collects the sender, the server settings and the operator's data from the configuration and the
// application variables, then leaves the rest to the mail window.
void TQBFWFrmBackupMensagem::EnviarSuporte()
{
    const TMVApplication &app = TMVApplication::GetInstance();
    // A variable that does not exist gives an empty text, so a missing name leaves its line in the
    // body with the label alone.
    auto variavel = [&app](const char *nome) {
        const QString chave = QString::fromLatin1(nome);
        return app.HasVar(chave) ? app.GetVarText(chave).trimmed() : QString();
    };
    TMVMailMessage mensagem;
    // The sender and the connection are set by two separate calls of the same library, and both
    // are needed before the window opens.
    TQBFWLibSMTP::ConfigurarMailAddress(mensagem.From);
    TMVClientSmtp cliente;
    TQBFWLibSMTP::ConfigurarSMTP(cliente);
    mensagem.To = TMVMailMessage::SplitAddresses(TMVEmailEnvio::CaixaSuporte());
    // Attaches the file by its real path, not by the text shown in FEdBackup.
    mensagem.Attachments.append({FArquivoBackup, QString()});
    mensagem.Subject = QStringLiteral("Backup ") + app.ProductName() + QStringLiteral("  ")
                       + MVFormat::FormatDate(QDate::currentDate());
    mensagem.IsBodyHtml = true;
    // The masks group the digits: five and one for the first number, and 2.3.3/4-2 for the CNPJ.
    mensagem.Body = QStringLiteral("Registro ANS: ") + TLUMOLib::ApplyMask(variavel("Operadora_ID"), QStringLiteral("#####-#;0; "))
                    + QStringLiteral("\n") + QStringLiteral("CNPJ: ")
                    + TLUMOLib::ApplyMask(variavel("cnpj_operadora"), QStringLiteral("##.###.###/####-##;0; "))
                    + QStringLiteral("\n") + QStringLiteral("Nome: ") + variavel("nome_operadora");
    auto *janela = new TMVFrmSendMail(mensagem, cliente, this);
    // The window frees itself on closing, so janela must not be used after ExecModal. The call is
    // modal, which keeps the local message and client alive while the window is open.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MVWindows::ExecModal(janela);
}
