/*
 * Pairs an icon label with a text label in one row for the status bar. The width is fixed by
 * policy, so it changes only when SetText resizes the text label and asks the layout to measure
 * again.
 */
#include "TLumoStatusPanel.h"

#include <base/MVIcons.h>

#include <QHBoxLayout>
#include <QLabel>

TLumoStatusPanel::TLumoStatusPanel(const QString &iconName, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    FIcon = new QLabel(this);
    FIcon->setPixmap(MVIcons::Pixmap(iconName, 16));
    FText = new QLabel(this);
    FText->setObjectName(QStringLiteral("lblTexto"));
    layout->addWidget(FIcon);
    layout->addWidget(FText, 1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TLumoStatusPanel::SetText(const QString &text)
{
    FText->setText(text);
    FText->setToolTip(text);
    const int textWidth = FText->fontMetrics().horizontalAdvance(text);
    // A text measuring 100 pixels gives the label a fixed 135.
    FText->setFixedWidth(textWidth + ExtraWidth);
    updateGeometry();
}

QString TLumoStatusPanel::Text() const
{
    return FText->text();
}
