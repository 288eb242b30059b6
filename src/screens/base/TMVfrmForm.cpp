#include "TMVfrmForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>

TMVfrmForm::TMVfrmForm(QWidget *parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, FFreeOnExit);
    // Key preview: the form sees the keys of its fields before they do.
    qApp->installEventFilter(this);
}

TMVfrmForm::~TMVfrmForm()
{
    qApp->removeEventFilter(this);
}

void TMVfrmForm::SetFreeOnExit(bool value)
{
    FFreeOnExit = value;
    setAttribute(Qt::WA_DeleteOnClose, value);
}

bool TMVfrmForm::OwnsWidget(QWidget *widget) const
{
    // The innermost form around a field handles its keys; a form hosted
    // inside this one handles its own.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<const TMVfrmForm *>(w))
            return form == this;
        if (w->isWindow())
            return false;
    }
    return false;
}

bool TMVfrmForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget != this && OwnsWidget(widget) && HandleKey(widget, static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter and the arrows move between simple fields only: lists, grids,
// multi-line editors, combo boxes and spin boxes keep their own meaning for
// those keys, and Enter on a button presses it.
bool TMVfrmForm::HandleKey(QWidget *target, QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool down = event->key() == Qt::Key_Down;
    const bool up = event->key() == Qt::Key_Up;
    if (!enter && !down && !up)
        return false;
    if (qobject_cast<QAbstractItemView *>(target) || qobject_cast<QPlainTextEdit *>(target)
        || qobject_cast<QTextEdit *>(target) || qobject_cast<QAbstractSpinBox *>(target))
        return false;
    if (auto *combo = qobject_cast<QComboBox *>(target); combo && (up || down))
        return false;
    if (qobject_cast<QLineEdit *>(target) && target->parentWidget()
        && qobject_cast<QComboBox *>(target->parentWidget()) && (up || down))
        return false;
    if (auto *button = qobject_cast<QPushButton *>(target); button && enter) {
        button->click();
        return true;
    }
    const bool moves = qobject_cast<QLineEdit *>(target) || qobject_cast<QCheckBox *>(target)
                       || qobject_cast<QRadioButton *>(target) || qobject_cast<QComboBox *>(target);
    if (!moves)
        return false;
    if (enter && FKeyEnter && FKeyArrow) {
        focusNextChild();
        return true;
    }
    if (enter && FKeyEnter)
        return true; // the Enter character is consumed
    if (FKeyEnter && FKeyArrow && (down || up)) {
        if (down)
            focusNextChild();
        else
            focusPreviousChild();
        return true;
    }
    return false;
}

void TMVfrmForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // A hosted screen never closes itself on Escape: the panel would go blank.
        if (FKeyEsc && isWindow())
            reject();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMVfrmForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!FCentered && isWindow() && !parentWidget())
        CenterInWorkArea();
    FCentered = true;
}

void TMVfrmForm::CenterInWorkArea()
{
    QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QRect area = target->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}
