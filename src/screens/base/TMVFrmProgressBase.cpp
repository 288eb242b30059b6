/*
 * Lays out the common frame of the progress windows, a body that subclasses fill above a cancel
 * panel, and handles cancelling and the locking of other windows. A confirmed cancel raises a flag
 * and interrupts running statements; the engine must still read UserCanceled() and stop by itself.
 * The stored title and the cancel option take effect at the next show.
 */
#include "TMVFrmProgressBase.h"

#include "MVWindows.h"
#include "TMVSegundoPlano.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TMVFrmProgressBase::TMVFrmProgressBase(QWidget *parent)
    : TMVfrmForm(parent),
      FTitleText(QStringLiteral("Processando")),
      FSucessTextMsg(QStringLiteral("Processo concluído com Sucesso")),
      FCancelTextMsg(QStringLiteral("Deseja cancelar o processo ?"))
{
    SetKeyEsc(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *body = new QWidget(this);
    FBodyLayout = new QVBoxLayout(body);
    FBodyLayout->setContentsMargins(0, 0, 0, 0);
    FBodyLayout->setSpacing(0);
    root->addWidget(body, 1);

    FCancelPanel = new QWidget(this);
    FCancelPanel->setObjectName(QStringLiteral("pnlCancelar"));
    auto *buttons = new QHBoxLayout(FCancelPanel);
    buttons->setContentsMargins(12, 8, 12, 10);
    buttons->addStretch(1);
    FBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), FCancelPanel);
    FBtnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    buttons->addWidget(FBtnCancelar);
    buttons->addStretch(1);
    root->addWidget(FCancelPanel);

    connect(FBtnCancelar, &QPushButton::clicked, this, &TMVFrmProgressBase::Cancelar);
}

void TMVFrmProgressBase::Cancelar()
{
    if (!MVWindows::Pergunta(this, FCancelTextMsg, QStringLiteral("Cancelar"), QMessageBox::No))
        return;
    // Reached only after a confirmed question. Nothing in this class sets the flag or the button
    // back, so a cancel holds for the window's lifetime.
    FBtnCancelar->setEnabled(false);
    FUserCanceled.store(true);
    TMVSegundoPlano::InterromperConsultas();
    MVWindows::MessageBox(this, QStringLiteral("Processo cancelado pelo usuário."), QStringLiteral("Cancelado"),
                          QMessageBox::Warning);
}

void TMVFrmProgressBase::EnableModalMode()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only windows still enabled are noted, so one that was already disabled stays so
        // afterwards. The window containing this form is spared, since disabling it would disable
        // the cancel button too.
        if (w != this && w->isEnabled() && !w->isAncestorOf(this)) {
            w->setEnabled(false);
            FDisabledWindows << w;
        }
    }
}

void TMVFrmProgressBase::DisableModalMode()
{
    for (QWidget *w : std::as_const(FDisabledWindows))
        w->setEnabled(true);
    FDisabledWindows.clear();
}

void TMVFrmProgressBase::showEvent(QShowEvent *event)
{
    FCancelPanel->setVisible(FCanCancel);
    setWindowTitle(FTitleText);
    PrepareToShow();
    TMVfrmForm::showEvent(event);
}

void TMVFrmProgressBase::closeEvent(QCloseEvent *event)
{
    // Closing gives the windows back even when the caller has not; with an empty list this does
    // nothing.
    DisableModalMode();
    TMVfrmForm::closeEvent(event);
}
