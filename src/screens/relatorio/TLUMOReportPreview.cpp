/*
 * Turns a table model into a report and opens reports in the shared preview. RelatorioDoModelo
 * takes the header from CabecalhoAtual, then adds the columns and after them the rows as plain
 * text. The caller gets the finished report back and passes it to ReportPreview with a file name.
 */
#include "TLUMOReportPreview.h"

#include "EMVException.h"
#include "TMVApplication.h"
#include "TMVFWReport.h"
#include "TMVRelatorio.h"

#include <QAbstractItemModel>

void TLUMOReportPreview::ReportPreview(const TMVRelatorio &relatorio, const QString &fileName, QWidget *parent)
{
    TMVFWReport report(relatorio);
    report.NomeArquivo = fileName;
    report.Preview(parent);
}

TcabecalhoRelatorio TLUMOReportPreview::CabecalhoAtual()
{
    try {
        // Any standard exception from loading leads to the reduced header below, with application
        // name, version and print time.
        return TcabecalhoRelatorio::Carregar();
    } catch (const std::exception &) {
        // Printing a list never fails for want of a header: the lists of a
        // file that could not be opened are printed too.
        TcabecalhoRelatorio cabecalho;
        const TMVApplication &app = TMVApplication::GetInstance();
        cabecalho.NomeAplicativo = app.ProductName();
        cabecalho.VersaoAplicativo = app.ProductVersion();
        cabecalho.DataHoraImpressao = QDateTime::currentDateTime();
        return cabecalho;
    }
}

TMVRelatorio TLUMOReportPreview::RelatorioDoModelo(const QAbstractItemModel &model, const QString &titulo,
                                                   const QList<double> &larguras)
{
    TMVRelatorio relatorio;
    relatorio.Titulo = titulo;
    relatorio.NomeRelatorio = QStringLiteral("Visualizar Relatório");
    relatorio.Cabecalho = CabecalhoAtual();
    const int colunas = model.columnCount();
    for (int coluna = 0; coluna < colunas; ++coluna) {
        // Columns beyond the end of larguras get 1.0: widths of 3 and 2 for four columns give 3,
        // 2, 1 and 1. An empty list makes all columns equal.
        relatorio.AdicionarColuna(model.headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString(),
                                  coluna < larguras.size() ? larguras.at(coluna) : 1.0);
    }
    const int linhas = model.rowCount();
    relatorio.Reservar(linhas);
    for (int linha = 0; linha < linhas; ++linha) {
        QStringList valores;
        for (int coluna = 0; coluna < colunas; ++coluna) {
            // No parent index is given, so only top-level rows are read.
            const QModelIndex indice = model.index(linha, coluna);
            QString texto = model.data(indice, Qt::DisplayRole).toString();
            // A column drawn as an icon prints the word its tip says ("Erro", "Aviso").
            if (texto.isEmpty() && model.data(indice, Qt::DecorationRole).isValid())
                texto = model.data(indice, Qt::ToolTipRole).toString();
            // Line breaks and runs of spaces become single spaces, which keeps each cell to one
            // line of text.
            valores << texto.simplified();
        }
        relatorio.AdicionarLinha(valores);
    }
    return relatorio;
}
