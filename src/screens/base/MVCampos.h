#pragma once

#include <QString>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QToolButton;
class QWidget;

// Small helpers the editors share to set up their fields the same way.
class MVCampos
{
public:
    MVCampos() = delete;

    // Only the digits of a text.
    static QString Digitos(const QString &text);
    // Letters and digits of a text (what a masked field stores).
    static QString LetrasEDigitos(const QString &text);

    // A field that takes digits only, at most maxLength of them.
    static void SomenteDigitos(QLineEdit *edit, int maxLength);
    // Shows a value through a Qt input mask: each character goes to the next
    // position of the mask that accepts it ('9' a digit, 'a' a letter), and a
    // position it does not fit is left blank.
    static void SetTextoMascara(QLineEdit *edit, const QString &valor);

    // A lookup button beside a field: no focus of its own (Enter walks the
    // fields), reached by F3 from the field.
    static QToolButton *BotaoPesquisa(QWidget *parent, const QString &hint, QWidget *field);

    // "Procurar" beside a file or folder name: the open icon, pressed by F3
    // anywhere in its window.
    static QToolButton *BotaoProcurarArquivo(QWidget *parent, const QString &hint);
    // A field and its button side by side, the field taking the room.
    static QHBoxLayout *LinhaComBotao(QWidget *field, QToolButton *button);

    // A choice list of (text, code) pairs given as "Texto=C" items; with an
    // empty first choice when asked. The code of the current item is its data.
    static void PreencherCodigos(QComboBox *combo, const QStringList &items, bool comVazio);
    static QString Codigo(const QComboBox *combo);
    // Selects the item of a code; an unknown or empty code selects the empty
    // choice when there is one, else nothing.
    static void SelecionarCodigo(QComboBox *combo, const QString &codigo);
};
