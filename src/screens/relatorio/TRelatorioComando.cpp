/*
 * Builds a report under a wait cursor and hands it to the preview; an EMVException becomes a
 * warning over the calling dialog instead, and no preview opens.
 */
#include "TRelatorioComando.h"

#include "EMVException.h"
#include "TLUMOReportPreview.h"
#include "base/MVWindows.h"

#include <QApplication>
#include <QCursor>

void TRelatorioComando::Mostrar(QWidget *dialogo, const std::function<TMVRelatorio()> &montar,
                                const QString &nomeArquivo)
{
    TMVRelatorio relatorio;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        relatorio = montar();
    } catch (const EMVException &e) {
        // The cursor is restored on both paths, here before the warning so that it does not show
        // the wait cursor.
        QApplication::restoreOverrideCursor();
        MVWindows::MessageBox(dialogo, e.message(), QStringLiteral("Atenção"), QMessageBox::Warning);
        return;
    }
    QApplication::restoreOverrideCursor();
    TLUMOReportPreview::ReportPreview(relatorio, nomeArquivo, dialogo);
}
