/*
 * Remembers which codes have been seen, using Indice to choose between a bit table and a set.
 * Registrar and Contem must choose alike, or a taken code would look new.
 */
#include "TCNESCodigosVistos.h"

namespace
{
constexpr int QuantidadeCodigos = 10'000'000;
}

int TCNESCodigosVistos::Indice(const QString &codigo)
{
    // Shorter text goes to the set, so "123" and "0000123" (index 123) stay distinct.
    if (codigo.size() != 7)
        return -1;
    int indice = 0;
    for (const QChar c : codigo) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        indice = indice * 10 + (c.unicode() - '0');
    }
    return indice;
}

bool TCNESCodigosVistos::Registrar(const QString &codigo)
{
    const int indice = Indice(codigo);
    if (indice < 0) {
        if (FOutros.contains(codigo))
            return false;
        FOutros.insert(codigo);
        return true;
    }
    // The table is allocated only when the first seven-digit code arrives.
    if (FSeteDigitos.empty())
        FSeteDigitos.assign(QuantidadeCodigos, false);
    if (FSeteDigitos[indice])
        return false;
    FSeteDigitos[indice] = true;
    return true;
}

bool TCNESCodigosVistos::Contem(const QString &codigo) const
{
    const int indice = Indice(codigo);
    if (indice < 0)
        return FOutros.contains(codigo);
    // Before that first code the table has no elements to index.
    return !FSeteDigitos.empty() && FSeteDigitos[indice];
}

void TCNESCodigosVistos::Limpar()
{
    FSeteDigitos.clear();
    FOutros.clear();
}
