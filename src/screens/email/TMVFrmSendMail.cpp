/*
 * Lets the user edit an e-mail prepared by the caller and sends it through the given SMTP client.
 * The constructor copies the message into the widgets, and from then on the widgets hold the text,
 * recipients and attachments; just the sender is kept apart in FFrom. Enviar runs Verificar,
 * builds a new message from the widgets and sends it behind a wait window. The dialog is accepted
 * only when the sending succeeds; after a cancel or a reported error it stays open with its
 * contents.
 */
#include "TMVFrmSendMail.h"

#include <EMVException.h>
#include <TMVAlertList.h>
#include <TMVApplication.h>
#include <base/MVIcons.h>
#include <base/MVWindows.h>
#include <base/TMVFrmAguarde.h>
#include <mail/TMVClientSmtp.h>
#include <mail/TMVEmailEnvio.h>

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Puts ';' between addresses and none at the end, so a single recipient appears alone and an empty
// list gives an empty field. Only the Address part of each entry is carried over.
QString Juntar(const QList<TMVMailAddress> &lista)
{
    QStringList enderecos;
    for (const TMVMailAddress &endereco : lista)
        enderecos << endereco.Address;
    return enderecos.join(QLatin1Char(';'));
}
} // namespace

TMVFrmSendMail::TMVFrmSendMail(const TMVMailMessage &mailMessage, TMVClientSmtp &clientSmtp, QWidget *parent)
    : QDialog(parent), FFrom(mailMessage.From), FClientSmtp(clientSmtp)
{
    setObjectName(QStringLiteral("TMVFrmSendMail"));
    setWindowTitle(QStringLiteral("Enviar e-mail"));
    auto *layout = new QVBoxLayout(this);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Creates a button, names it and places it on the bar, so the order of the calls below is the
    // order on screen.
    auto botao = [this, barra](const QString &texto, const QString &icone, const char *nome) {
        auto *b = new QToolButton(barra);
        b->setText(texto);
        b->setIcon(MVIcons::Icon(icone));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setObjectName(QLatin1String(nome));
        barra->addWidget(b);
        return b;
    };
    FBtnAnexar = botao(QStringLiteral("&Anexar"), QStringLiteral("abrir"), "btnAnexar");
    FBtnEnviar = botao(QStringLiteral("&Enviar"), QStringLiteral("fale-conosco"), "btnEnviar");
    FBtnSair = botao(QStringLiteral("Sai&r"), QStringLiteral("sair"), "btnSair");
    layout->addWidget(barra);

    auto *form = new QFormLayout;
    auto campo = [this, form](const QString &rotulo, const QString &texto, const char *nome) {
        auto *edit = new QLineEdit(texto, this);
        edit->setObjectName(QLatin1String(nome));
        form->addRow(rotulo, edit);
        return edit;
    };
    FEdPara = campo(QStringLiteral("&Para..."), Juntar(mailMessage.To), "edPara");
    FEdCc = campo(QStringLiteral("&Cc..."), Juntar(mailMessage.CC), "edCc");
    FEdCco = campo(QStringLiteral("C&co..."), Juntar(mailMessage.BCC), "edCco");
    FEdAssunto = campo(QStringLiteral("Ass&unto:"), mailMessage.Subject, "edAssunto");
    FListaAnexos = new QListWidget(this);
    FListaAnexos->setObjectName(QStringLiteral("lbAnexos"));
    FListaAnexos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FListaAnexos->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FListaAnexos->setMaximumHeight(80);
    // Delete pressed in the list goes to the list widget, not to the dialog; the filter lets
    // eventFilter handle it first.
    FListaAnexos->installEventFilter(this);
    // The list keeps file names alone, and Anexos reads them back from the items when the message
    // is checked and built.
    for (const TMVAttachment &anexo : mailMessage.Attachments)
        FListaAnexos->addItem(anexo.FileName);
    form->addRow(QStringLiteral("Ane&xado:"), FListaAnexos);
    layout->addLayout(form);
    FEdTexto = new QPlainTextEdit(mailMessage.Body, this);
    FEdTexto->setObjectName(QStringLiteral("edTexto"));
    layout->addWidget(FEdTexto, 1);
    FStatus = new QStatusBar(this);
    FStatus->setSizeGripEnabled(false);
    layout->addWidget(FStatus);

    connect(FBtnAnexar, &QToolButton::clicked, this, &TMVFrmSendMail::Anexar);
    // A false result means the user has already been told why, or cancelled, so the dialog just
    // stays open.
    connect(FBtnEnviar, &QToolButton::clicked, this, [this] {
        if (Enviar())
            accept();
    });
    connect(FBtnSair, &QToolButton::clicked, this, &QDialog::reject);
    resize(640, 480);
}

void TMVFrmSendMail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs at each show, not just the first, so the focus returns to the recipients whenever the
    // dialog is shown again.
    FEdPara->setFocus();
}

bool TMVFrmSendMail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FListaAnexos && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Deleting an item also takes it out of the list widget. selectedItems returns a separate
        // list, so the removals do not disturb the walk. With nothing selected the key is still
        // consumed.
        qDeleteAll(FListaAnexos->selectedItems());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMVFrmSendMail::Anexar()
{
    const QString arquivo = MVWindows::GetOpenFileName(this, QStringLiteral("Inserir arquivo"), QString(),
                                                       QStringLiteral("Todos os arquivos|*.*|Arquivos PDF|*.pdf"));
    // Covers a cancelled window, which gives an empty name, as well as a folder or a name that
    // does not exist.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return;
    // A path already listed is skipped without a message. The comparison is on the whole text, so
    // the same file reached by another path counts as a new entry.
    if (FListaAnexos->findItems(arquivo, Qt::MatchExactly).isEmpty())
        FListaAnexos->addItem(arquivo);
}

QStringList TMVFrmSendMail::Anexos() const
{
    QStringList anexos;
    for (int i = 0; i < FListaAnexos->count(); ++i)
        anexos << FListaAnexos->item(i)->text();
    return anexos;
}

// Checks one thing at a time and stops at the first problem, so the user sees one message and,
// where a field is to blame, finds the focus on it. The server comes first because nothing typed
// here can make up for a missing one.
bool TMVFrmSendMail::Verificar()
{
    if (!TMVEmailEnvio::ServidorConfigurado(FClientSmtp)) {
        MVWindows::MessageBox(this, QStringLiteral("O Servidor SMTP não está configurado."),
                              QStringLiteral("Servidor SMTP não configurado"), QMessageBox::Warning);
        return false;
    }
    // Just the main recipient is required, and a field with nothing but spaces counts as empty.
    if (FEdPara->text().trimmed().isEmpty()) {
        MVWindows::MessageBox(this, QStringLiteral("Informe o email."), QStringLiteral("Atenção!"), QMessageBox::Warning);
        FEdPara->setFocus();
        return false;
    }
    const QList<std::pair<QString, QLineEdit *>> campos = {
        {QStringLiteral("Para"), FEdPara}, {QStringLiteral("Cc"), FEdCc}, {QStringLiteral("Cco"), FEdCco}};
    for (const auto &[nome, campo] : campos) {
        // A new list for each field keeps the alert window to the problems of the field that gets
        // the focus.
        TMVAlertList alertas;
        if (!TMVEmailEnvio::ValidarEnderecos(nome, campo->text(), alertas)) {
            MVWindows::AlertBox(&alertas);
            campo->setFocus();
            return false;
        }
    }
    // An empty subject is allowed once the user confirms it; refusing stops the sending and leads
    // back to the field.
    if (FEdAssunto->text().isEmpty()
        && !MVWindows::Pergunta(this, QStringLiteral("Deseja enviar esta mensagem sem um assunto?"),
                                TMVApplication::GetInstance().ProductName())) {
        FEdAssunto->setFocus();
        return false;
    }
    TMVAlertList alertas;
    // Attachments that came with the caller's message did not pass through Anexar, so the whole
    // list is checked here before sending.
    if (!TMVEmailEnvio::ValidarAnexos(Anexos(), alertas)) {
        MVWindows::AlertBox(&alertas);
        return false;
    }
    return true;
}

bool TMVFrmSendMail::Enviar()
{
    if (!Verificar())
        return false;
    // The message is complete before the wait window opens, so the function that sends it does not
    // have to touch a widget.
    const TMVMailMessage mensagem = TMVEmailEnvio::Montar(FFrom, FEdPara->text(), FEdCc->text(), FEdCco->text(),
                                                          FEdAssunto->text(), FEdTexto->toPlainText(), Anexos());
    FStatus->showMessage(QStringLiteral("Enviando..."));
    try {
        TMVFrmAguarde::Executar(this, QStringLiteral("Enviando o e-mail..."),
                                [this, &mensagem](const std::atomic_bool &cancelar) {
                                    // Gives the client the address of the wait window's cancel
                                    // flag, which belongs to this one sending. The success path
                                    // and both handlers below put nullptr back, so that the client
                                    // does not keep that pointer; a new way out needs the same.
                                    FClientSmtp.SetLimits({10000, 30000, &cancelar});
                                    FClientSmtp.Send(mensagem);
                                });
    } catch (const EMVCanceled &) {
        // A cancel is the user's own choice, so it is handled apart from errors and leaves a
        // status text instead of a warning window.
        FClientSmtp.SetLimits({10000, 30000, nullptr});
        FStatus->showMessage(QStringLiteral("Envio cancelado"));
        return false;
    } catch (const EMVException &e) {
        // The flag is detached before the message box opens, not after the user closes it.
        FClientSmtp.SetLimits({10000, 30000, nullptr});
        FStatus->clearMessage();
        // Everything typed stays for another try.
        MVWindows::MessageBox(this, e.message(), QStringLiteral("Erro ao enviar"), QMessageBox::Warning);
        return false;
    }
    FClientSmtp.SetLimits({10000, 30000, nullptr});
    FStatus->showMessage(QStringLiteral("Pronto"));
    MVWindows::MessageBox(this, QStringLiteral("E-mail enviado com sucesso"), QStringLiteral("E-mail enviado"),
                          QMessageBox::Warning);
    // Reached only when Send raised no exception; the Enviar button's handler then closes the
    // dialog.
    return true;
}
