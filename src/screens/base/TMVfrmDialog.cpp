/*
 * Builds the frame the derived dialogs share: a root column with a stretching client area, a
 * sunken line and a button row. The root has no margins, so the line runs from edge to edge, and
 * the client and button areas bring their own. Derived constructors run after this one and can
 * therefore fill the layouts or rewire OK.
 */
#include "TMVfrmDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TMVfrmDialog::TMVfrmDialog(QWidget *parent)
    : TMVfrmForm(parent)
{
    FRootLayout = new QVBoxLayout(this);
    FRootLayout->setContentsMargins(0, 0, 0, 0);
    FRootLayout->setSpacing(0);

    auto *client = new QWidget(this);
    FClientLayout = new QVBoxLayout(client);
    FClientLayout->setContentsMargins(12, 12, 12, 12);
    FRootLayout->addWidget(client, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    FRootLayout->addWidget(line);

    auto *buttons = new QWidget(this);
    FButtonLayout = new QHBoxLayout(buttons);
    FButtonLayout->setContentsMargins(12, 8, 12, 10);
    // The stretch at index 0 holds the buttons at the right: a button inserted at index 1 lands
    // left of OK, one appended lands right of Cancelar.
    FButtonLayout->addStretch(1);
    FBtnOK = new QPushButton(tr("&OK"), buttons);
    FBtnOK->setObjectName(QStringLiteral("btnOK"));
    FBtnOK->setDefault(true);
    FBtnCancelar = new QPushButton(tr("&Cancelar"), buttons);
    FBtnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    FButtonLayout->addWidget(FBtnOK);
    FButtonLayout->addWidget(FBtnCancelar);
    FRootLayout->addWidget(buttons);

    connect(FBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}
