/*
 * Turns a listing into a single-sheet .xlsx workbook through libxlsxwriter. One row counter runs
 * from top to bottom through the header lines, a blank row, the captions and the data. The library
 * writes to a temporary path, and the file takes its chosen name only after the workbook has
 * closed without error.
 */
#include "TMVReportXlsx.h"

#include "EMVException.h"
#include "TMVRelatorio.h"
#include "TMVSafeFileWriter.h"

#include <xlsxwriter.h>

// Forbidden characters become blanks before simplified() trims the ends and joins runs of blanks,
// so "A/B: C" gives "A B C". A title with nothing else in it ends up empty and falls back to
// "Relatorio".
QString TMVReportXlsx::NomePlanilha(const QString &titulo)
{
    QString nome = titulo;
    for (const QChar proibido : QStringLiteral("[]:*?/\\"))
        nome.replace(proibido, QLatin1Char(' '));
    nome = nome.simplified().left(31);
    return nome.isEmpty() ? QStringLiteral("Relatorio") : nome;
}

void TMVReportXlsx::Salvar(const TMVRelatorio &relatorio, const QString &arquivo)
{
    // The workbook is written by the library under the writer's temporary
    // name and takes the chosen name only when it is complete.
    TMVSafeFileWriter writer(arquivo);
    const QByteArray caminho = writer.TemporaryFileName().toLocal8Bit();
    lxw_workbook_options opcoes{};
    // The library then holds just the current row in memory, so cells must be written row by row
    // downwards; a row already passed can't be filled in later.
    opcoes.constant_memory = LXW_TRUE; // rows go to disk as they are written
    lxw_workbook *workbook = workbook_new_opt(caminho.constData(), &opcoes);
    if (!workbook)
        throw EMVFileError(QStringLiteral("Não foi possível criar a planilha."));
    lxw_worksheet *planilha = workbook_add_worksheet(workbook, NomePlanilha(relatorio.Titulo).toUtf8().constData());
    lxw_format *negrito = workbook_add_format(workbook);
    format_set_bold(negrito);
    lxw_format *titulo = workbook_add_format(workbook);
    format_set_bold(titulo);
    format_set_font_size(titulo, 14);
    lxw_format *cabecalhoColuna = workbook_add_format(workbook);
    format_set_bold(cabecalhoColuna);
    format_set_border(cabecalhoColuna, LXW_BORDER_THIN);
    format_set_bg_color(cabecalhoColuna, 0xE6E6E6);
    lxw_format *celula = workbook_add_format(workbook);
    format_set_border(celula, LXW_BORDER_THIN);
    lxw_format *zebra = workbook_add_format(workbook);
    format_set_border(zebra, LXW_BORDER_THIN);
    format_set_bg_color(zebra, 0xC8C8C8);

    // Excel measures column widths in characters: a Largura of 1.5 gives 8 + 4 * 1.5 = 14.
    for (int coluna = 0; coluna < relatorio.Colunas.size(); ++coluna)
        worksheet_set_column(planilha, lxw_col_t(coluna), lxw_col_t(coluna), 8.0 + 4.0 * relatorio.Colunas.at(coluna).Largura,
                             nullptr);

    const TcabecalhoRelatorio &c = relatorio.Cabecalho;
    const QList<QPair<QString, lxw_format *>> linhasCabecalho = {
        {c.NomeAplicativo, negrito}, {c.lblVersao(), nullptr},     {relatorio.Titulo, titulo},
        {c.nomeOperadora, negrito},  {c.lblRegistroANS(), nullptr}, {c.lblCNPJ(), nullptr},
        {c.lblPeriodo(), nullptr},   {c.lblDataHora(), nullptr}};
    lxw_row_t linhaPlanilha = 0;
    for (const auto &[texto, formato] : linhasCabecalho)
        worksheet_write_string(planilha, linhaPlanilha++, 0, texto.toUtf8().constData(), formato);
    // The eight header lines take rows 0 to 7; skipping row 8 puts the captions on row 9 and the
    // first data row on row 10 (0-based).
    ++linhaPlanilha;
    for (int coluna = 0; coluna < relatorio.Colunas.size(); ++coluna)
        worksheet_write_string(planilha, linhaPlanilha, lxw_col_t(coluna),
                               relatorio.TituloColunaEmLinha(coluna).toUtf8().constData(), cabecalhoColuna);
    ++linhaPlanilha;
    for (qsizetype linha = 0; linha < relatorio.QuantidadeLinhas(); ++linha, ++linhaPlanilha) {
        // The first row (index 0) is plain and the second (index 1) shaded, then alternately.
        lxw_format *formato = relatorio.Zebrado && (linha + 1) % 2 == 0 ? zebra : celula;
        for (int coluna = 0; coluna < relatorio.Colunas.size(); ++coluna)
            worksheet_write_string(planilha, linhaPlanilha, lxw_col_t(coluna),
                                   relatorio.TextoCelula(linha, coluna).toUtf8().constData(), formato);
    }
    // Closing assembles the file and frees the workbook with its sheet and formats, even on
    // failure, so none of these pointers may be used afterwards. An error throws here, before
    // Commit() is reached.
    const lxw_error erro = workbook_close(workbook);
    if (erro != LXW_NO_ERROR)
        throw EMVFileError(QStringLiteral("Não foi possível gravar a planilha: %1").arg(QString::fromUtf8(lxw_strerror(erro))));
    writer.Finish();
    writer.Commit();
}
