/*
 * Writes a listing as one HTML page, streaming it to the output file. Cabecalho returns everything
 * from the doctype to the opened table body; Salvar adds the rows in blocks and closes the tags
 * left open, so a change to one half must be matched in the other. Report text goes through
 * Escapado before it joins the markup.
 */
#include "TMVReportHtml.h"

#include "TMVRelatorio.h"
#include "TMVSafeFileWriter.h"

namespace {
QString Escapado(const QString &texto)
{
    return texto.toHtmlEscaped();
}

QString Cabecalho(const TMVRelatorio &relatorio)
{
    const TcabecalhoRelatorio &c = relatorio.Cabecalho;
    // The "100%" in the style sheet is not followed by a number, so arg leaves it untouched.
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
        "body{font-family:Arial,'Liberation Sans',sans-serif;font-size:10pt;margin:1.5em}\n"
        ".cabecalho{border:1px solid #000;padding:.5em;margin-bottom:1em}\n"
        ".cabecalho p{margin:.15em 0}\n.titulo{font-size:14pt;font-weight:bold}\n"
        "table{border-collapse:collapse;width:100%}\nth,td{border:1px solid #000;padding:2px 4px;text-align:left}\n"
        "th{background:#e6e6e6}\ntr.zebra td{background:#c8c8c8}\n</style>\n</head>\n<body>\n")
                       .arg(Escapado(relatorio.Titulo));
    html += QStringLiteral("<div class=\"cabecalho\">\n");
    const QStringList linhas = {c.NomeAplicativo, c.lblVersao()};
    // Both texts go in through a single arg call, so a "%2" inside the application name is not
    // taken for the second marker.
    html += QStringLiteral("<p class=\"aplicativo\">%1</p>\n<p class=\"versao\">%2</p>\n")
                .arg(Escapado(c.NomeAplicativo), Escapado(c.lblVersao()));
    html += QStringLiteral("<p class=\"titulo\">%1</p>\n").arg(Escapado(relatorio.Titulo));
    html += QStringLiteral("<p class=\"operadora\">%1</p>\n").arg(Escapado(c.nomeOperadora));
    for (const QString &linha : {c.lblRegistroANS(), c.lblCNPJ(), c.lblPeriodo(), c.lblDataHora()})
        html += QStringLiteral("<p>%1</p>\n").arg(Escapado(linha));
    html += QStringLiteral("</div>\n<table>\n<thead><tr>");
    for (int coluna = 0; coluna < relatorio.Colunas.size(); ++coluna)
        html += QStringLiteral("<th>%1</th>").arg(Escapado(relatorio.TituloColunaEmLinha(coluna)));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    return html;
}
} // namespace

void TMVReportHtml::Salvar(const TMVRelatorio &relatorio, const QString &arquivo)
{
    TMVSafeFileWriter writer(arquivo);
    writer.Write(Cabecalho(relatorio).toUtf8());
    QString bloco;
    for (qsizetype linha = 0; linha < relatorio.QuantidadeLinhas(); ++linha) {
        // Rows at index 1, 3 and 5 are the second, fourth and sixth lines, which take the shaded
        // class.
        const bool sombreada = relatorio.Zebrado && (linha + 1) % 2 == 0;
        bloco += sombreada ? QStringLiteral("<tr class=\"zebra\">") : QStringLiteral("<tr>");
        for (int coluna = 0; coluna < relatorio.Colunas.size(); ++coluna)
            bloco += QStringLiteral("<td>%1</td>").arg(Escapado(relatorio.TextoCelula(linha, coluna)));
        bloco += QStringLiteral("</tr>\n");
        // Written in blocks: a long listing never sits whole in memory twice.
        if (bloco.size() > 256 * 1024) {
            writer.Write(bloco.toUtf8());
            bloco.clear();
        }
    }
    // Rows still waiting below the block limit go out together with the closing tags; an empty
    // listing arrives here with an empty block.
    bloco += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    writer.Write(bloco.toUtf8());
    writer.Finish();
    writer.Commit();
}
