#pragma once

#include <QLineEdit>

// A CNPJ/CPF field: while it has the focus only digits are typed (at most
// 14); when it is left the value is shown with the mask its length asks for
// (11 digits as a CPF, 14 as a CNPJ, anything else as typed).
class TMVCNPJCPFEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TMVCNPJCPFEdit(QWidget *parent = nullptr);

    // The digits, without the mask.
    QString Valor() const;
    void SetValor(const QString &digitos);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void MostrarDigitos();
    void MostrarFormatado();
};
