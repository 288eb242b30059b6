#pragma once

#include "TMVEditDigitos.h"

// A CNPJ/CPF field: up to 14 digits, typed bare; when left it shows the CPF
// mask for 11 digits and the CNPJ mask for 14 (no mask otherwise).
class TMVEditCNPJCPF : public TMVEditDigitos
{
    Q_OBJECT

public:
    explicit TMVEditCNPJCPF(QWidget *parent = nullptr);

    // The mask a value of that many digits gets: "###.###.###-##",
    // "##.###.###/####-##" or "".
    static QString MascaraPara(const QString &digitos);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
