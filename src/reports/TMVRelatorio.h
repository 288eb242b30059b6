#pragma once

#include "TcabecalhoRelatorio.h"

#include <QList>
#include <QString>
#include <QStringList>

// A listing ready to be laid out and exported: the header, the title, the
// columns and the rows as the user sees them (values already formatted).
// Every export (the pages, the workbook, the web page, the Word document)
// reads the same rows, so they never disagree.
class TMVRelatorio
{
public:
    enum class TAlinhamento { Esquerda, Centro, Direita };

    struct TColuna
    {
        QString Titulo;        // a line break splits a caption in two lines
        double Largura = 1.0;  // share of the page width, relative to the others
        TAlinhamento Alinhamento = TAlinhamento::Esquerda;
        bool Marca = false;    // a tick box, ticked when the value is "S"
    };

    QString Titulo;        // "PLANOS"
    QString NomeRelatorio; // caption of the preview window
    TcabecalhoRelatorio Cabecalho;
    QList<TColuna> Colunas;
    bool Zebrado = false;

    void AdicionarColuna(const QString &titulo, double largura, TAlinhamento alinhamento = TAlinhamento::Esquerda,
                         bool marca = false);
    void AdicionarLinha(const QStringList &valores) { FLinhas.append(valores); }
    void Reservar(qsizetype linhas) { FLinhas.reserve(linhas); }

    qsizetype QuantidadeLinhas() const { return FLinhas.size(); }
    const QStringList &Linha(qsizetype indice) const { return FLinhas.at(indice); }
    // The text a cell shows in a text export: tick boxes read "Sim" or "Não".
    QString TextoCelula(qsizetype linha, int coluna) const;
    // Captions on one line ("Tipo Movimento"), for exports without two-line headers.
    QString TituloColunaEmLinha(int coluna) const;

    // First row at or after `inicio` with a cell containing the text (letter
    // case ignored); -1 when none.
    qsizetype Localizar(const QString &texto, qsizetype inicio = 0) const;

    static bool Marcado(const QString &valor) { return valor.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0; }

private:
    QList<QStringList> FLinhas;
};
