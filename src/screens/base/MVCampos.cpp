/*
 * Prepares input fields and combo boxes for the editors and converts between stored values and
 * what the widgets show. BotaoPesquisa ties a lookup button to one field through the event filter
 * TF3Pesquisa, while BotaoProcurarArquivo uses a shortcut instead. PreencherCodigos keeps each
 * code as item data, which Codigo and SelecionarCodigo read back, so a combo has to be filled
 * before a code can be selected in it.
 */
#include "MVCampos.h"

#include "MVIcons.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QKeySequence>
#include <QHBoxLayout>

namespace {

// F3 in a field presses its lookup button.
class TF3Pesquisa : public QObject
{
public:
    TF3Pesquisa(QToolButton *button, QObject *parent) : QObject(parent), FButton(button) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3
            && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
            if (FButton->isEnabled() && FButton->isVisibleTo(FButton->window()))
                FButton->click();
            // A plain F3 is consumed even when the button is disabled or hidden, so the field does
            // not see it; with Shift or Ctrl it passes through.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QToolButton *FButton;
};

} // namespace

QString MVCampos::Digitos(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // Compared by range and not with isDigit(), which would also accept the digits of other
        // scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

QString MVCampos::LetrasEDigitos(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            result += c;
    }
    return result;
}

void MVCampos::SomenteDigitos(QLineEdit *edit, int maxLength)
{
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxLength)), edit));
    // setText() bypasses the validator, so the length limit is also set on the field itself.
    edit->setMaxLength(maxLength);
}

void MVCampos::SetTextoMascara(QLineEdit *edit, const QString &valor)
{
    const QString mask = edit->inputMask().section(QLatin1Char(';'), 0, 0);
    const QString blankSpec = edit->inputMask().section(QLatin1Char(';'), 1, 1);
    const QChar blank = blankSpec.isEmpty() ? QLatin1Char(' ') : blankSpec.at(0);
    QString text;
    qsizetype next = 0;
    for (const QChar m : mask) {
        const bool digit = m == QLatin1Char('9') || m == QLatin1Char('0');
        const bool letter = m == QLatin1Char('a') || m == QLatin1Char('A');
        if (!digit && !letter) {
            text += m;
            continue;
        }
        // A character that does not fit is not consumed and blocks the following positions until
        // one accepts it. With the mask "99/99;_" the value "123" gives "12/3_", but "1/23" gives
        // "1_/__", so values must come without their separators.
        if (next < valor.size()) {
            const QChar c = valor.at(next);
            if ((digit && c.isDigit()) || (letter && c.isLetter())) {
                text += c;
                ++next;
                continue;
            }
        }
        text += blank;
    }
    edit->setText(text);
}

QToolButton *MVCampos::BotaoPesquisa(QWidget *parent, const QString &hint, QWidget *field)
{
    auto *button = new QToolButton(parent);
    button->setIcon(MVIcons::Icon(QStringLiteral("pesquisar")));
    button->setToolTip(hint + QStringLiteral(" (F3)"));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The button owns the filter, so the filter goes away with it and cannot click a destroyed
    // button.
    if (field)
        field->installEventFilter(new TF3Pesquisa(button, button));
    return button;
}

QToolButton *MVCampos::BotaoProcurarArquivo(QWidget *parent, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("btnProcurar"));
    button->setIcon(MVIcons::Icon(QStringLiteral("abrir")));
    button->setToolTip(hint + QStringLiteral(" (F3)"));
    button->setShortcut(QKeySequence(Qt::Key_F3));
    return button;
}

QHBoxLayout *MVCampos::LinhaComBotao(QWidget *field, QToolButton *button)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

void MVCampos::PreencherCodigos(QComboBox *combo, const QStringList &items, bool comVazio)
{
    combo->clear();
    if (comVazio)
        combo->addItem(QString(), QString());
    // Only the first '=' separates: "A=B=C" shows "A" with the code "B=C", and an item without '='
    // gets an empty code.
    for (const QString &item : items)
        combo->addItem(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
}

QString MVCampos::Codigo(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

void MVCampos::SelecionarCodigo(QComboBox *combo, const QString &codigo)
{
    const int index = combo->findData(codigo.trimmed());
    if (index >= 0) {
        combo->setCurrentIndex(index);
        return;
    }
    // Without an empty choice findData() returns -1, and that index clears the selection.
    combo->setCurrentIndex(combo->findData(QString()));
}
