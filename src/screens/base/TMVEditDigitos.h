#pragma once

#include <QLineEdit>

// A field that takes digits only (and the editing keys), at most `maximo`
// of them; what is pasted keeps only its digits. With a mask ("#" per
// digit, as "#####-#" or "##.###.###/####-##") the value is shown masked
// while the field does not have the focus and bare while it is typed; the
// value read (Valor) is always the digits alone.
class TMVEditDigitos : public QLineEdit
{
    Q_OBJECT

public:
    explicit TMVEditDigitos(int maximo, QWidget *parent = nullptr);

    QString Valor() const;
    void SetValor(const QString &digitos);
    // "" for no mask. A mask applies only to a value with as many digits as it has "#".
    void SetMascara(const QString &mascara);
    const QString &Mascara() const { return FMascara; }
    int Maximo() const { return FMaximo; }

    static QString Digitos(const QString &texto);

signals:
    // The field was left (or Enter pressed) with its value.
    void Saiu();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QString &texto);

private:
    void Mostrar(bool mascarado);

    int FMaximo;
    QString FMascara;
};
