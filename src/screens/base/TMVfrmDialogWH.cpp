/*
 * Adds a header band to the base dialog by inserting it into the root layout that the base
 * constructor has already filled. Text accumulates from call to call, while picture and height are
 * replaced; the constructor sets its defaults through the same setters.
 */
#include "TMVfrmDialogWH.h"

#include "MVIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TMVfrmDialogWH::TMVfrmDialogWH(QWidget *parent)
    : TMVfrmDialog(parent)
{
    FHeader = new QWidget(this);
    FHeader->setObjectName(QStringLiteral("pnlHeader"));
    FHeader->setAutoFillBackground(true);
    QPalette pal = FHeader->palette();
    // The band is filled with the palette's Window colour, so giving that role the Base colour
    // paints it like the background of an input field.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    FHeader->setPalette(pal);
    auto *layout = new QHBoxLayout(FHeader);
    layout->setContentsMargins(12, 8, 12, 8);
    FHeaderLabel = new QLabel(FHeader);
    FHeaderLabel->setObjectName(QStringLiteral("lblHeader"));
    FHeaderLabel->setTextFormat(Qt::RichText);
    FHeaderLabel->setWordWrap(true);
    FHeaderLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FHeaderImage = new QLabel(FHeader);
    FHeaderImage->setFixedSize(32, 32);
    layout->addWidget(FHeaderLabel, 1);
    layout->addWidget(FHeaderImage, 0, Qt::AlignVCenter);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The inserts at 0 and 1 push the client area, its line and the buttons down to 2, 3 and 4.
    RootLayout()->insertWidget(0, FHeader);
    RootLayout()->insertWidget(1, line);

    SetImageHeader(QStringLiteral("informacao"));
    SetHeaderHeight(60);
}

void TMVfrmDialogWH::SetTextHeader(const QString &text)
{
    // No separator is added: "A" followed by "B" shows "AB", so a line break has to be part of the
    // text passed in.
    FHeaderText += text;
    FHeaderLabel->setText(FHeaderText);
}

void TMVfrmDialogWH::SetImageHeader(const QString &iconName)
{
    FHeaderImage->setPixmap(MVIcons::Pixmap(iconName, 32));
}

void TMVfrmDialogWH::SetHeaderHeight(int pixels)
{
    FHeader->setFixedHeight(pixels);
}
