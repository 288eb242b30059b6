/*
 * Switches one line edit between two displays of the same number: bare digits while it has the
 * focus, masked text otherwise. The displayed text is the only state: Valor strips it back to
 * digits, and the focus handlers rebuild the display from that.
 */
#include "TMVCNPJCPFEdit.h"

#include "MVCampos.h"

#include <lib/TLUMOLib.h>

#include <QFocusEvent>
#include <QRegularExpressionValidator>

TMVCNPJCPFEdit::TMVCNPJCPFEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Checks what the user types; setText is not held back by it, which is how the masked text
    // gets in.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), this));
    // The sample is one character longer than a full CNPJ mask (19 against 18).
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-000")) + 16);
}

QString TMVCNPJCPFEdit::Valor() const
{
    return MVCampos::Digitos(text());
}

void TMVCNPJCPFEdit::SetValor(const QString &digitos)
{
    const QString valor = MVCampos::Digitos(digitos);
    // Masked text under the cursor would contain separators that the validator refuses at the next
    // key.
    if (hasFocus())
        setText(valor);
    else
        setText(TLUMOLib::getCNPJCPFformatado(valor));
}

void TMVCNPJCPFEdit::MostrarDigitos()
{
    // The validator refuses the mask's separators: they go before it runs.
    const QString digitos = Valor();
    setText(digitos);
}

void TMVCNPJCPFEdit::MostrarFormatado()
{
    setText(TLUMOLib::getCNPJCPFformatado(Valor()));
}

void TMVCNPJCPFEdit::focusInEvent(QFocusEvent *event)
{
    // A read-only field keeps its mask, since nothing can be typed in it.
    if (!isReadOnly())
        MostrarDigitos();
    QLineEdit::focusInEvent(event);
}

void TMVCNPJCPFEdit::focusOutEvent(QFocusEvent *event)
{
    // A popup (the context menu) takes the focus without leaving the field.
    if (event->reason() != Qt::PopupFocusReason)
        MostrarFormatado();
    QLineEdit::focusOutEvent(event);
}
