#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>

class QPainter;
class TMVRelatorio;

// Lays a listing out on A4 pages and paints one page at a time: the framed
// header (application, version, title, operator, Registro ANS, CNPJ,
// competence, date and time of printing, "Páginas N de M"), the framed
// column captions and the rows as framed cells.
//
// Every row has the same height (a text too long for its cell is cut with an
// ellipsis), so the number of pages and the page of any row are known
// without painting anything; a preview paints only the page it shows, and an
// export paints the pages one after the other without keeping them.
//
// The painter works in points (1/72 inch) with its origin at the top-left
// corner of the printable area; Preparar() sets that up for a device.
class TMVReportRenderer
{
public:
    explicit TMVReportRenderer(const TMVRelatorio &relatorio);

    // A4 less margins of 10 mm on every side, in points.
    static constexpr double MargemMm = 10.0;
    static QSizeF TamanhoPaginaPt();
    static QSizeF AreaUtilPt();

    int LinhasPorPagina() const { return FLinhasPorPagina; }
    int QuantidadePaginas() const;
    // Page (0-based) that holds a row.
    int PaginaDaLinha(qsizetype linha) const { return int(linha / FLinhasPorPagina); }

    // Scales the painter from device pixels of the given resolution to points,
    // with the origin moved to `origem` (device pixels).
    static void Preparar(QPainter &painter, double dpi, const QPointF &origem = QPointF());
    // Paints page `pagina` (0-based) within AreaUtilPt().
    void PintarPagina(QPainter &painter, int pagina) const;

    // The font of every text of the listings: Arial, or the sans-serif face
    // with the same metrics where Arial is not installed.
    static QFont Fonte(int pontos, bool negrito = false);

private:
    void PintarCabecalho(QPainter &painter, int pagina) const;
    void PintarTitulosColunas(QPainter &painter, double topo) const;
    void PintarLinha(QPainter &painter, qsizetype linha, double topo) const;
    void PintarMarca(QPainter &painter, const QRectF &celula, bool marcado) const;
    QList<double> LargurasColunas() const;

    const TMVRelatorio &FRelatorio;
    QList<double> FLarguras;
    double FAlturaTitulos = 0;
    int FLinhasPorPagina = 1;
};
