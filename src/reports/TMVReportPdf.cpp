/*
 * Paints a listing into a PDF, page by page. Escrever sets up the A4 layout and lets
 * TMVReportRenderer draw each page; Salvar points it at the writer's device, checks for errors,
 * and only then finishes and commits the file.
 */
#include "TMVReportPdf.h"

#include "EMVException.h"
#include "TMVRelatorio.h"
#include "TMVReportRenderer.h"
#include "TMVSafeFileWriter.h"

#include <QFileDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

bool TMVReportPdf::Escrever(const TMVRelatorio &relatorio, QIODevice &dispositivo)
{
    QPdfWriter pdf(&dispositivo);
    pdf.setTitle(relatorio.NomeRelatorio.isEmpty() ? relatorio.Titulo : relatorio.NomeRelatorio);
    pdf.setCreator(relatorio.Cabecalho.NomeAplicativo);
    pdf.setResolution(600);
    const double margem = TMVReportRenderer::MargemMm;
    // The margins match the renderer's, so the painter's origin already sits at the corner of the
    // usable area and Preparar is given no offset.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(margem, margem, margem, margem), QPageLayout::Millimeter));
    const TMVReportRenderer renderer(relatorio);
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    const int paginas = renderer.QuantidadePaginas();
    for (int pagina = 0; pagina < paginas; ++pagina) {
        // A new PDF already has its first page.
        if (pagina > 0)
            pdf.newPage();
        // Preparar scales the painter, so each page must start from the saved state; otherwise the
        // scales would multiply from page to page.
        painter.save();
        TMVReportRenderer::Preparar(painter, pdf.resolution());
        renderer.PintarPagina(painter, pagina);
        painter.restore();
    }
    return painter.end();
}

void TMVReportPdf::Salvar(const TMVRelatorio &relatorio, const QString &arquivo)
{
    TMVSafeFileWriter writer(arquivo);
    const bool pintado = Escrever(relatorio, writer.Device());
    // The PDF engine does not look at what its writes return: a failed write
    // (a full disk) is read from the file itself.
    auto *file = dynamic_cast<QFileDevice *>(&writer.Device());
    if (file && file->error() != QFileDevice::NoError)
        throw EMVFileError(writer.FailureText());
    if (!pintado)
        throw EMVFileError(QStringLiteral("Não foi possível gerar o documento PDF."));
    writer.Finish();
    writer.Commit();
}
