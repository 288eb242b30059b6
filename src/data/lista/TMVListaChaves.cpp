/*
 * Keeps the row keys in one of two forms, settled by the first key added after Limpar: a list of
 * 64-bit numbers, or one UTF-8 buffer with a parallel list of start offsets. The reading methods
 * follow whichever form is in use.
 */
#include "TMVListaChaves.h"

void TMVListaChaves::Limpar()
{
    FNumerica = true;
    FDefinido = false;
    FNumeros.clear();
    FTexto.clear();
    FInicio.clear();
}

void TMVListaChaves::Adicionar(const QVariant &chave)
{
    if (!FDefinido) {
        const int tipo = chave.metaType().id();
        FNumerica = tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Short
                    || tipo == QMetaType::UInt || tipo == QMetaType::ULongLong;
        FDefinido = true;
    }
    if (FNumerica) {
        FNumeros.append(chave.toLongLong());
        return;
    }
    FInicio.append(static_cast<quint32>(FTexto.size()));
    FTexto.append(chave.toString().toUtf8());
}

int TMVListaChaves::Quantidade() const
{
    return static_cast<int>(FNumerica ? FNumeros.size() : FInicio.size());
}

QVariant TMVListaChaves::Chave(int linha) const
{
    if (linha < 0 || linha >= Quantidade())
        return QVariant();
    if (FNumerica)
        return FNumeros.at(linha);
    const qsizetype inicio = FInicio.at(linha);
    // A key's end isn't stored: it is the next key's start, or the buffer's end for the last row.
    // With "AB" and "CDE" added, FTexto holds "ABCDE" and FInicio 0 and 2, so row 1 runs from 2 to
    // 5.
    const qsizetype fim = linha + 1 < FInicio.size() ? FInicio.at(linha + 1) : FTexto.size();
    return QString::fromUtf8(FTexto.constData() + inicio, fim - inicio);
}

int TMVListaChaves::Linha(const QVariant &chave) const
{
    if (!chave.isValid() || chave.isNull())
        return -1;
    if (FNumerica) {
        bool ok = false;
        // Without the ok flag, text that is no number would be looked up as key 0.
        const qint64 valor = chave.toLongLong(&ok);
        return ok ? static_cast<int>(FNumeros.indexOf(valor)) : -1;
    }
    const QByteArray procurada = chave.toString().toUtf8();
    for (int i = 0; i < FInicio.size(); ++i) {
        const qsizetype inicio = FInicio.at(i);
        const qsizetype fim = i + 1 < FInicio.size() ? FInicio.at(i + 1) : FTexto.size();
        if (fim - inicio == procurada.size()
            && memcmp(FTexto.constData() + inicio, procurada.constData(), procurada.size()) == 0)
            return i;
    }
    return -1;
}
