#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>

// The keys of a list's rows, in the list's order, held compactly: integer
// keys as 64-bit numbers, any other as UTF-8 text packed one after another
// (the 650,000 codes of the CNES register take a few megabytes).
class TMVListaChaves
{
public:
    void Limpar();
    // The kind is taken from the first key added: an integer key makes the
    // list numeric, anything else textual.
    void Adicionar(const QVariant &chave);
    int Quantidade() const;
    QVariant Chave(int linha) const;
    // The row of a key (-1 when absent); a linear look, done once per search.
    int Linha(const QVariant &chave) const;
    bool Numerica() const { return FNumerica; }

private:
    bool FNumerica = true;
    bool FDefinido = false;
    QList<qint64> FNumeros;
    QByteArray FTexto;
    QList<quint32> FInicio; // where each text key begins in FTexto
};
