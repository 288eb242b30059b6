/*
 * Makes the report windows by name. The "relatorio-" names give the form of a report, while the
 * "visualizar-" names build the report with fixed arguments and open the result in the common
 * viewer, TMVfrmFastReport. The caller owns the window and still has to show it.
 */
#include "TLumoScreenshotRelatorio.h"

#include <TRptRelMovimento.h>
#include <TRptRelPlano.h>
#include <TRptRelPrestador.h>
#include <relatorio/TFrmRelMovimento.h>
#include <relatorio/TFrmRelPlano.h>
#include <relatorio/TFrmRelPrestador.h>
#include <relatorio/TMVfrmFastReport.h>

std::unique_ptr<QWidget> TLumoScreenshotRelatorio::MakeWindow(const QString &name, QWidget *parent)
{
    if (name == QLatin1String("relatorio-planos"))
        return std::make_unique<TFrmRelPlano>(parent);
    if (name == QLatin1String("relatorio-prestadores"))
        return std::make_unique<TFrmRelPrestador>(parent);
    if (name == QLatin1String("relatorio-movimento"))
        return std::make_unique<TFrmRelMovimento>(parent);
    // The report object is a temporary that is gone after this statement; the viewer is given only
    // what Montar() returned.
    if (name == QLatin1String("visualizar-planos"))
        return std::make_unique<TMVfrmFastReport>(TRptRelPlano(QStringLiteral("T"), QStringLiteral("S")).Montar(),
                                                  QStringLiteral("Planos"), QString(), parent);
    if (name == QLatin1String("visualizar-prestadores"))
        return std::make_unique<TMVfrmFastReport>(TRptRelPrestador(1, true).Montar(), QStringLiteral("Prestadores"),
                                                  QString(), parent);
    if (name == QLatin1String("visualizar-movimento")) {
        // Names all four movement kinds, so that the preview is not limited to one of them.
        const QList<int> todos = {TRptRelMovimento::tInclusao, TRptRelMovimento::tVinculacao,
                                  TRptRelMovimento::tExclusao, TRptRelMovimento::tAlteracao};
        return std::make_unique<TMVfrmFastReport>(TRptRelMovimento(todos).Montar(), QStringLiteral("Movimento"),
                                                  QString(), parent);
    }
    // A name not known here goes back to the caller, which tries its own.
    return nullptr;
}
