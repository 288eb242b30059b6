/*
 * Keeps a digits-only value in a line edit and redraws it with or without a mask as the focus
 * moves. Mostrar does every redraw, starting from Valor, so text that is already masked is never
 * masked twice. It also moves the maximum length, because the mask's separators count as
 * characters.
 */
#include "TMVEditDigitos.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

TMVEditDigitos::TMVEditDigitos(int maximo, QWidget *parent)
    : QLineEdit(parent), FMaximo(maximo)
{
    setMaxLength(maximo);
    connect(this, &QLineEdit::editingFinished, this, &TMVEditDigitos::Saiu);
}

QString TMVEditDigitos::Digitos(const QString &texto)
{
    QString digitos;
    // isDigit also accepts the digits of other scripts; the limit of 128 leaves 0 to 9.
    for (const QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    return digitos;
}

QString TMVEditDigitos::Valor() const
{
    return Digitos(text());
}

void TMVEditDigitos::SetValor(const QString &digitos)
{
    // The cut is made here because the length limit may still be the wider one set for a masked
    // value.
    setText(Digitos(digitos).left(FMaximo));
    Mostrar(!hasFocus());
}

void TMVEditDigitos::SetMascara(const QString &mascara)
{
    FMascara = mascara.section(QLatin1Char(';'), 0, 0);
    Mostrar(!hasFocus());
}

void TMVEditDigitos::Mostrar(bool mascarado)
{
    // Read before the limit shrinks: setMaxLength cuts the text, and a masked CNPJ of 18
    // characters cut to 14 would lose digits.
    const QString digitos = Valor();
    if (!mascarado || FMascara.isEmpty() || FMascara.count(QLatin1Char('#')) != digitos.size()) {
        setMaxLength(FMaximo);
        setText(digitos);
        return;
    }
    QString texto;
    int i = 0;
    // The count of "#" was checked against the digits above, so i cannot run past the end.
    for (const QChar m : FMascara)
        texto += m == QLatin1Char('#') ? digitos.at(i++) : m;
    // Raised before setText, which would otherwise cut the text: 14 digits in "##.###.###/####-##"
    // need 18 characters.
    setMaxLength(std::max(FMaximo, static_cast<int>(texto.size())));
    setText(texto);
}

void TMVEditDigitos::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Taken over from QLineEdit so that "12.345-6" goes in as "123456"; insert replaces the
        // selection and respects the maximum length.
        insertFromMimeData(QGuiApplication::clipboard()->text());
        return;
    }
    const QString texto = event->text();
    const bool comando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!comando && texto.size() == 1 && texto.at(0).isPrint() && !texto.at(0).isDigit()) {
        event->accept(); // a letter in a number field: ignored
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TMVEditDigitos::insertFromMimeData(const QString &texto)
{
    insert(Digitos(texto));
}

void TMVEditDigitos::focusInEvent(QFocusEvent *event)
{
    // The text is made bare first, so that a selection made by the base handler on entry applies
    // to the digits.
    Mostrar(false);
    QLineEdit::focusInEvent(event);
}

void TMVEditDigitos::focusOutEvent(QFocusEvent *event)
{
    // editingFinished, and with it Saiu, comes from the base handler, so it goes out before this
    // method puts the mask on.
    QLineEdit::focusOutEvent(event);
    Mostrar(true);
}
