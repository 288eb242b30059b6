/*
 * Lays out and paints a listing as A4 pages, in points measured from the corner inside the
 * margins. The constructor fixes the column widths, the caption height and the number of rows that
 * fit on a page; QuantidadePaginas and PintarPagina both rely on that number, so they agree on
 * where a page ends. Preparar has to run on the painter first, to map points to device units;
 * PintarPagina then draws one page, with indexes starting at 0.
 */
#include "TMVReportRenderer.h"

#include "TMVRelatorio.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double PontosPorMm = 72.0 / 25.4;
constexpr double AlturaCabecalho = 54.0;
constexpr double EspacoAposCabecalho = 6.0;
constexpr double AlturaLinhaTitulo = 11.0;
constexpr double AlturaLinha = 13.0;
constexpr double Recuo = 2.5;
// Light grey of the alternate rows (the system scroll-bar colour).
const QColor CorZebra(200, 200, 200);
const QColor CorTitulos(230, 230, 230);

void Texto(QPainter &painter, const QRectF &caixa, const QString &texto, Qt::Alignment alinhamento)
{
    // Measures with the painter's current font, so the caller must set it first. Text wider than
    // the box ends in an ellipsis; the lower bound covers cells narrower than their padding.
    const QFontMetricsF metricas(painter.font());
    const QString cabe = metricas.elidedText(texto, Qt::ElideRight, qMax(0.0, caixa.width()));
    painter.drawText(caixa, int(alinhamento | Qt::AlignVCenter) | Qt::TextSingleLine, cabe);
}

Qt::Alignment Alinhamento(TMVRelatorio::TAlinhamento alinhamento)
{
    switch (alinhamento) {
    case TMVRelatorio::TAlinhamento::Centro: return Qt::AlignHCenter;
    case TMVRelatorio::TAlinhamento::Direita: return Qt::AlignRight;
    case TMVRelatorio::TAlinhamento::Esquerda: break;
    }
    return Qt::AlignLeft;
}
} // namespace

TMVReportRenderer::TMVReportRenderer(const TMVRelatorio &relatorio)
    : FRelatorio(relatorio)
{
    FLarguras = LargurasColunas();
    int linhasTitulo = 1;
    for (const TMVRelatorio::TColuna &coluna : relatorio.Colunas)
        linhasTitulo = qMax(linhasTitulo, int(coluna.Titulo.count(QLatin1Char('\n'))) + 1);
    // The tallest caption sets the height for all the columns: one line break makes two lines,
    // hence 11 * 2 + 4 = 26 points.
    FAlturaTitulos = AlturaLinhaTitulo * linhasTitulo + 4.0;
    const double espacoLinhas = AreaUtilPt().height() - AlturaCabecalho - EspacoAposCabecalho - FAlturaTitulos;
    // Truncating leaves out a row that would fit only in part. The minimum of 1 keeps
    // QuantidadePaginas from dividing by zero.
    FLinhasPorPagina = qMax(1, int(espacoLinhas / AlturaLinha));
}

QSizeF TMVReportRenderer::TamanhoPaginaPt()
{
    return QSizeF(210.0 * PontosPorMm, 297.0 * PontosPorMm);
}

QSizeF TMVReportRenderer::AreaUtilPt()
{
    const double margem = 2 * MargemMm * PontosPorMm;
    return TamanhoPaginaPt() - QSizeF(margem, margem);
}

int TMVReportRenderer::QuantidadePaginas() const
{
    // An empty listing still prints its header on one page.
    const qsizetype linhas = FRelatorio.QuantidadeLinhas();
    // Rounds up: with 50 rows to a page, 101 rows give (101 + 49) / 50 = 3 pages.
    return qMax(1, int((linhas + FLinhasPorPagina - 1) / FLinhasPorPagina));
}

void TMVReportRenderer::Preparar(QPainter &painter, double dpi, const QPointF &origem)
{
    // The move comes before the scaling, so the origin is in device units, not points. At 600 dpi
    // the scale is about 8.33.
    painter.translate(origem);
    painter.scale(dpi / 72.0, dpi / 72.0);
}

QFont TMVReportRenderer::Fonte(int pontos, bool negrito)
{
    QFont fonte;
    fonte.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    fonte.setStyleHint(QFont::SansSerif);
    // The painter works in points, so a pixel is a point here.
    fonte.setPixelSize(pontos);
    fonte.setBold(negrito);
    // Without hinting, glyph widths scale evenly, so text measured in points fits the same way at
    // different resolutions.
    fonte.setHintingPreference(QFont::PreferNoHinting);
    return fonte;
}

QList<double> TMVReportRenderer::LargurasColunas() const
{
    double soma = 0;
    for (const TMVRelatorio::TColuna &coluna : FRelatorio.Colunas)
        soma += coluna.Largura;
    QList<double> larguras;
    const double largura = AreaUtilPt().width();
    // Shares of 1, 1 and 2 over a width of 500 give 125, 125 and 250. A sum of zero gives zero
    // widths instead of a division by zero.
    for (const TMVRelatorio::TColuna &coluna : FRelatorio.Colunas)
        larguras.append(soma > 0 ? largura * coluna.Largura / soma : 0);
    return larguras;
}

void TMVReportRenderer::PintarPagina(QPainter &painter, int pagina) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PintarCabecalho(painter, pagina);
    const double topoTitulos = AlturaCabecalho + EspacoAposCabecalho;
    PintarTitulosColunas(painter, topoTitulos);
    // With 50 rows to a page, page index 2 covers row indexes 100 to 149, or fewer where the
    // listing ends.
    const qsizetype primeira = qsizetype(pagina) * FLinhasPorPagina;
    const qsizetype fim = qMin(FRelatorio.QuantidadeLinhas(), primeira + FLinhasPorPagina);
    double topo = topoTitulos + FAlturaTitulos;
    for (qsizetype linha = primeira; linha < fim; ++linha) {
        PintarLinha(painter, linha, topo);
        topo += AlturaLinha;
    }
    painter.restore();
}

void TMVReportRenderer::PintarCabecalho(QPainter &painter, int pagina) const
{
    const TcabecalhoRelatorio &cabecalho = FRelatorio.Cabecalho;
    const double largura = AreaUtilPt().width();
    const double terco = largura / 3.0;
    painter.setPen(QPen(Qt::black, 0.8));
    // With no brush, the rectangles drawn from here on are outlines only and leave the grey cell
    // fills visible.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, largura, AlturaCabecalho));

    const double esquerda = Recuo * 2;
    const double util = terco - Recuo * 4;
    painter.setFont(Fonte(9, true));
    Texto(painter, QRectF(esquerda, 4, util, 12), cabecalho.NomeAplicativo, Qt::AlignLeft);
    painter.setFont(Fonte(7));
    Texto(painter, QRectF(esquerda, 16, util, 10), cabecalho.lblVersao(), Qt::AlignLeft);

    painter.setFont(Fonte(12, true));
    // Starting half a third in, the title box spans two thirds of the width and is centred on the
    // page.
    Texto(painter, QRectF(terco * 0.5, 3, terco * 2, 15), FRelatorio.Titulo, Qt::AlignHCenter);
    painter.setFont(Fonte(10, true));
    Texto(painter, QRectF(terco * 0.5, 18, terco * 2, 13), cabecalho.nomeOperadora, Qt::AlignHCenter);

    painter.setFont(Fonte(8));
    const double direita = largura - terco + Recuo * 2;
    Texto(painter, QRectF(direita, 4, util, 12), cabecalho.lblDataHora(), Qt::AlignRight);
    Texto(painter, QRectF(direita, 16, util, 12),
          QStringLiteral("Páginas %1 de %2").arg(pagina + 1).arg(QuantidadePaginas()), Qt::AlignRight);

    painter.drawLine(QPointF(0, 34), QPointF(largura, 34));
    Texto(painter, QRectF(esquerda, 37, util, 13), cabecalho.lblRegistroANS(), Qt::AlignLeft);
    Texto(painter, QRectF(terco + Recuo * 2, 37, util, 13), cabecalho.lblCNPJ(), Qt::AlignHCenter);
    Texto(painter, QRectF(direita, 37, util, 13), cabecalho.lblPeriodo(), Qt::AlignRight);
}

void TMVReportRenderer::PintarTitulosColunas(QPainter &painter, double topo) const
{
    painter.setFont(Fonte(7, true));
    painter.setPen(QPen(Qt::black, 0.6));
    double esquerda = 0;
    for (int coluna = 0; coluna < FRelatorio.Colunas.size(); ++coluna) {
        const QRectF celula(esquerda, topo, FLarguras.at(coluna), FAlturaTitulos);
        painter.fillRect(celula, CorTitulos);
        painter.drawRect(celula);
        const QStringList linhas = FRelatorio.Colunas.at(coluna).Titulo.split(QLatin1Char('\n'));
        const double alturaTexto = AlturaLinhaTitulo * linhas.size();
        // Centres a shorter caption vertically: one line in a 26-point row starts (26 - 11) / 2 =
        // 7.5 points down.
        double y = topo + (FAlturaTitulos - alturaTexto) / 2;
        for (const QString &linha : linhas) {
            Texto(painter, QRectF(esquerda + Recuo, y, celula.width() - 2 * Recuo, AlturaLinhaTitulo), linha,
                  Qt::AlignHCenter);
            y += AlturaLinhaTitulo;
        }
        esquerda += celula.width();
    }
}

void TMVReportRenderer::PintarLinha(QPainter &painter, qsizetype linha, double topo) const
{
    painter.setFont(Fonte(7));
    painter.setPen(QPen(Qt::black, 0.4));
    // Line numbers count from 1: the even ones are shaded.
    const bool sombreada = FRelatorio.Zebrado && (linha + 1) % 2 == 0;
    const QStringList &valores = FRelatorio.Linha(linha);
    double esquerda = 0;
    for (int coluna = 0; coluna < FRelatorio.Colunas.size(); ++coluna) {
        const QRectF celula(esquerda, topo, FLarguras.at(coluna), AlturaLinha);
        if (sombreada)
            painter.fillRect(celula, CorZebra);
        painter.drawRect(celula);
        const TMVRelatorio::TColuna &definicao = FRelatorio.Colunas.at(coluna);
        // Takes the raw value, since tick columns draw a box here instead of the words of
        // TextoCelula. A missing value counts as empty, hence unticked.
        const QString valor = coluna < valores.size() ? valores.at(coluna) : QString();
        if (definicao.Marca)
            PintarMarca(painter, celula, TMVRelatorio::Marcado(valor));
        else
            Texto(painter, celula.adjusted(Recuo, 0, -Recuo, 0), valor, Alinhamento(definicao.Alinhamento));
        esquerda += celula.width();
    }
}

void TMVReportRenderer::PintarMarca(QPainter &painter, const QRectF &celula, bool marcado) const
{
    const double lado = 7.0;
    // Centred in a 13-point row, the 7-point box leaves 3 points above and below.
    const QRectF caixa(celula.center().x() - lado / 2, celula.center().y() - lado / 2, lado, lado);
    painter.drawRect(caixa);
    if (!marcado)
        return;
    QPainterPath visto;
    // Measured from the box corner, the tick runs from (1.2, 3.85) down to (2.94, 5.8) and up to
    // (6, 1.2), inside the outline.
    visto.moveTo(caixa.left() + 1.2, caixa.top() + lado * 0.55);
    visto.lineTo(caixa.left() + lado * 0.42, caixa.bottom() - 1.2);
    visto.lineTo(caixa.right() - 1.0, caixa.top() + 1.2);
    // The thicker pen is undone afterwards, so the next cells keep the thin outline set by
    // PintarLinha.
    painter.save();
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawPath(visto);
    painter.restore();
}
