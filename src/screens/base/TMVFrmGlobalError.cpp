/*
 * Shows an unexpected error in a modal window and lets the user copy its text for support. Mostrar
 * is the way in: it creates the window, hands it to MVWindows and leaves its deletion to the
 * close. The constructor puts the error into FMemo, and Copiar later takes it from there, so the
 * memo is the only place the text is kept. Fixed sentences go through ComNomes, which fills in the
 * company and product names of the running application.
 */
#include "TMVFrmGlobalError.h"

#include "MVWindows.h"

#include <TMVApplication.h>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Takes the text by value and edits that copy. Both markers are replaced wherever they occur, and
// a text without them comes back unchanged.
QString ComNomes(QString texto)
{
    const TMVApplication &app = TMVApplication::GetInstance();
    return texto.replace(QStringLiteral("%NOMEEMPRESA%"), app.CompanyName())
        .replace(QStringLiteral("%NOMEAPLICATIVO%"), app.ProductName());
}

QLabel *Texto(const QString &texto, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

TMVFrmGlobalError::TMVFrmGlobalError(const QString &erro, QWidget *parent) : TMVfrmDialogWH(parent)
{
    setObjectName(QStringLiteral("xTMVFrmGlobalError"));
    setWindowTitle(Titulo());
    // The header is rich text, so the product name is escaped: a name such as "A&B" goes in as
    // "A&amp;B" and is displayed as "A&B".
    SetTextHeader(QStringLiteral("<b>O ") + TMVApplication::GetInstance().ProductName().toHtmlEscaped()
                  + QStringLiteral(" encontrou um problema que não possui um tratamento pré-definido.</b>"));
    SetImageHeader(QStringLiteral("erro"));

    ClientLayout()->addWidget(Texto(QStringLiteral("Se você estava no meio de alguma operação, as informações nas "
                                                   "quais você estava trabalhando podem ter sido perdidas."),
                                    this));
    ClientLayout()->addSpacing(6);
    auto *informe = Texto(ComNomes(QStringLiteral("Informe este problema à %NOMEEMPRESA%")), this);
    // A copy of the label's font is changed and set back, so only the weight differs from the
    // other texts.
    QFont negrito = informe->font();
    negrito.setBold(true);
    informe->setFont(negrito);
    ClientLayout()->addWidget(informe);
    ClientLayout()->addWidget(Texto(ComNomes(QStringLiteral(
                                        "Criamos um relatório de erros que você pode nos enviar para ajudar a melhorar "
                                        "o %NOMEAPLICATIVO%. Esse relatório será considerado confidencial.")),
                                    this));
    auto *suporte = Texto(LinhaSuporte(), this);
    suporte->setObjectName(QStringLiteral("lblSuporte"));
    ClientLayout()->addWidget(suporte);

    FMemo = new QPlainTextEdit(erro, this);
    FMemo->setObjectName(QStringLiteral("memoErro"));
    FMemo->setReadOnly(true);
    // Must follow setReadOnly, which resets the interaction flags itself. Keyboard selection is
    // added so that the text can be marked without a mouse.
    FMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FMemo->setMinimumHeight(120);
    // The stretch factor gives the memo the extra height when the window grows.
    ClientLayout()->addWidget(FMemo, 1);

    // Shown disabled: the report is the text above.
    auto *ver = new QLabel(QStringLiteral("Para ver os dados contidos neste relatório de erros, "
                                          "<a href=\"#\">clique aqui.</a>"),
                           this);
    ver->setEnabled(false);
    ClientLayout()->addWidget(ver);

    FBtnCopiar = new QPushButton(QStringLiteral("Co&piar detalhes"), this);
    FBtnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    // Position 0 puts the copy button ahead of the buttons the base dialog already placed in this
    // layout.
    ButtonLayout()->insertWidget(0, FBtnCopiar);
    connect(FBtnCopiar, &QPushButton::clicked, this, &TMVFrmGlobalError::Copiar);

    // Mailing the report needs a mail client this window is not given.
    BtnOK()->setEnabled(false);
    BtnOK()->setDefault(false);
    // With OK disabled, Enter has to land on a button that works, so the default moves to
    // Cancelar.
    BtnCancelar()->setDefault(true);
    resize(560, 460);
}

QString TMVFrmGlobalError::Titulo()
{
    return QStringLiteral("Ocorreu um Problema");
}

// Static, so the support text can be had without opening a window. It quotes the caption of
// FBtnCopiar, so the two must be changed together.
QString TMVFrmGlobalError::LinhaSuporte()
{
    return ComNomes(QStringLiteral(
        "Para pedir ajuda ao suporte da %NOMEEMPRESA%, clique em \"Copiar detalhes\" e envie o texto copiado, "
        "junto com o que você estava fazendo quando o problema ocorreu."));
}

void TMVFrmGlobalError::Copiar()
{
    QApplication::clipboard()->setText(FMemo->toPlainText());
}

void TMVFrmGlobalError::Mostrar(const QString &erro, QWidget *parent)
{
    auto *janela = new TMVFrmGlobalError(erro, parent);
    // The window deletes itself on closing, so `janela` must not be used after ExecModal returns.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MVWindows::ExecModal(janela, QStringLiteral("erro"));
}

// The focus is set after the base class has handled the event, so that this choice is the last one
// made. It is repeated each time the window is shown.
void TMVFrmGlobalError::showEvent(QShowEvent *event)
{
    TMVfrmDialogWH::showEvent(event);
    BtnCancelar()->setFocus();
}
