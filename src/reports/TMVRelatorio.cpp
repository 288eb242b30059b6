/*
 * Adds columns to a listing and derives the cell text that the text exports and the search share,
 * so a search for "sim" finds ticked cells.
 */
#include "TMVRelatorio.h"

void TMVRelatorio::AdicionarColuna(const QString &titulo, double largura, TAlinhamento alinhamento, bool marca)
{
    Colunas.append(TColuna{titulo, largura, alinhamento, marca});
}

QString TMVRelatorio::TextoCelula(qsizetype linha, int coluna) const
{
    const QStringList &valores = FLinhas.at(linha);
    // A row may hold fewer values than there are columns; the absent ones read as empty, or as
    // "Não" in a tick column.
    const QString valor = coluna < valores.size() ? valores.at(coluna) : QString();
    if (Colunas.at(coluna).Marca)
        return Marcado(valor) ? QStringLiteral("Sim") : QStringLiteral("Não");
    return valor;
}

QString TMVRelatorio::TituloColunaEmLinha(int coluna) const
{
    QString titulo = Colunas.at(coluna).Titulo;
    return titulo.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

qsizetype TMVRelatorio::Localizar(const QString &texto, qsizetype inicio) const
{
    if (texto.isEmpty())
        return -1;
    // A negative start is clamped to the first row.
    for (qsizetype linha = qMax<qsizetype>(0, inicio); linha < FLinhas.size(); ++linha) {
        for (int coluna = 0; coluna < Colunas.size(); ++coluna) {
            if (TextoCelula(linha, coluna).contains(texto, Qt::CaseInsensitive))
                return linha;
        }
    }
    return -1;
}
