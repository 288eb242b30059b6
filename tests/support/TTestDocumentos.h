#pragma once

#include <QList>
#include <QString>

// Valid CNPJs and CPFs for fixtures: the base digits with their two check
// digits (modulo 11, as the validators compute them).
namespace TTestDocumentos {

inline int Digito(const QString &digitos, const QList<int> &pesos)
{
    int soma = 0;
    for (int i = 0; i < pesos.size(); ++i)
        soma += digitos.at(i).digitValue() * pesos.at(i);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// `base`: the first 12 digits of a CNPJ.
inline QString Cnpj(QString base)
{
    base += QString::number(Digito(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    base += QString::number(Digito(base, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return base;
}

// `base`: the first 9 digits of a CPF.
inline QString Cpf(QString base)
{
    base += QString::number(Digito(base, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    base += QString::number(Digito(base, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return base;
}

} // namespace TTestDocumentos
