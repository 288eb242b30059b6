#pragma once

#include <QString>

// One column a list shows: the field of the query it reads, its caption (a
// "|" is a line break in the header), how its value is shown, and its width
// in characters (0: as wide as the caption and the values ask).
struct TMVListaColuna
{
    enum class TTipo {
        Texto,     // the value as it stands (dates as dd/MM/yyyy)
        Marcador,  // a tick box: "S", "SIM" or "TRUE" ticked, anything else not
        CNPJCPF,   // 11 characters as a CPF, 14 as a CNPJ, any other as it stands
        Mascara,   // the value written into Mascara ("#" takes one character)
    };

    QString Campo;
    QString Titulo;
    TTipo Tipo = TTipo::Texto;
    QString Mascara;
    int Largura = 0;
    bool Visivel = true;

    static TMVListaColuna Texto(const QString &campo, const QString &titulo, int largura = 0)
    {
        return {campo, titulo, TTipo::Texto, QString(), largura, true};
    }
    static TMVListaColuna Marcador(const QString &campo, const QString &titulo, int largura = 0)
    {
        return {campo, titulo, TTipo::Marcador, QString(), largura, true};
    }
    static TMVListaColuna CNPJCPF(const QString &campo, const QString &titulo, int largura = 0)
    {
        return {campo, titulo, TTipo::CNPJCPF, QString(), largura, true};
    }
    static TMVListaColuna ComMascara(const QString &campo, const QString &titulo, const QString &mascara,
                                     int largura = 0)
    {
        return {campo, titulo, TTipo::Mascara, mascara, largura, true};
    }
};
