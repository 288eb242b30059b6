/*
 * Joins a masked line edit and a calendar popup into one date field. The text of FEdit is the only
 * stored value: Data parses it on each call, and both the calendar and SetData write back to it.
 * Keys pressed in the inner edit reach AbrirCalendario through the event filter.
 */
#include "TMVDateEdit.h"

#include "MVCampos.h"
#include "MVIcons.h"

#include <MVFormat.h>

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

TMVDateEdit::TMVDateEdit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    FEdit = new QLineEdit(this);
    // The slashes belong to the mask and stay in text() even when nothing is typed, so Vazia
    // counts digits instead of testing for an empty string.
    FEdit->setInputMask(QStringLiteral("99/99/9999;_"));
    FEdit->setFixedWidth(FEdit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    // The inner edit receives the keys, not this widget, so F4 and Alt+Down have to be caught by a
    // filter.
    FEdit->installEventFilter(this);
    FBotao = new QToolButton(this);
    FBotao->setText(QStringLiteral("..."));
    FBotao->setToolTip(QStringLiteral("Calendário (F4)"));
    FBotao->setAutoRaise(true);
    // A click on the button leaves the focus in the field.
    FBotao->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(FEdit);
    layout->addWidget(FBotao);
    layout->addStretch(1);
    setFocusProxy(FEdit);
    connect(FBotao, &QToolButton::clicked, this, &TMVDateEdit::AbrirCalendario);
}

QString TMVDateEdit::Texto() const
{
    return FEdit->text();
}

bool TMVDateEdit::Vazia() const
{
    return MVCampos::Digitos(FEdit->text()).isEmpty();
}

QDate TMVDateEdit::Data() const
{
    if (Vazia())
        return QDate();
    return MVFormat::ParseDate(FEdit->text());
}

bool TMVDateEdit::Valida() const
{
    // Digits that do not make a date are neither empty nor valid, so they give false; an untouched
    // field gives true.
    return Vazia() || Data().isValid();
}

void TMVDateEdit::SetData(const QDate &date)
{
    // An invalid date empties the field; Limpar relies on this.
    FEdit->setText(date.isValid() ? MVFormat::FormatDate(date) : QString());
}

void TMVDateEdit::SetReadOnly(bool readOnly)
{
    FEdit->setReadOnly(readOnly);
    FBotao->setEnabled(!readOnly);
}

void TMVDateEdit::AbrirCalendario()
{
    // The keys get here without the button, so disabling the button is not enough to protect a
    // read-only field.
    if (FEdit->isReadOnly() || !isEnabled())
        return;
    // exec blocks until the menu closes, so the menu can live on the stack and the lambdas may
    // hold it by reference. The calendar goes with it.
    QMenu menu(this);
    auto *calendario = new QCalendarWidget(&menu);
    calendario->setLocale(MVFormat::Locale());
    calendario->setSelectedDate(Data().isValid() ? Data() : QDate::currentDate());
    auto *acao = new QWidgetAction(&menu);
    acao->setDefaultWidget(calendario);
    menu.addAction(acao);
    // Enter in the calendar arrives as activated and a single mouse click as clicked, so both are
    // connected to the same steps.
    connect(calendario, &QCalendarWidget::activated, &menu, [this, &menu](const QDate &date) {
        SetData(date);
        menu.close();
    });
    connect(calendario, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate &date) {
        SetData(date);
        menu.close();
    });
    calendario->setFocus();
    menu.exec(FEdit->mapToGlobal(QPoint(0, FEdit->height())));
    FEdit->setFocus();
}

bool TMVDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)) {
            AbrirCalendario();
            // The key is used up here and does not reach the line edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
