/*
 * Asks first whether the operator has pending filings and, only then, expands them through
 * TMVSegundoPlano behind a busy window that cannot be cancelled.
 */
#include "TfrmRemessaPreparo.h"

#include <base/TMVSegundoPlano.h>
#include <remessa/TRemessaCopiaExpansao.h>

#include <QApplication>
#include <QProgressDialog>

void TfrmRemessaPreparo::Executar(QWidget *parent, const QString &operadoraId)
{
    if (!TRemessaCopiaExpansao().HaPendentes(operadoraId))
        return;
    const QString texto = QStringLiteral("Atualizando o histórico de remessas com a última geração...");
    // Minimum and maximum both 0 make the bar a busy indicator without a percentage.
    QProgressDialog aguarde(texto, QString(), 0, 0, parent);
    aguarde.setMinimumWidth(aguarde.fontMetrics().horizontalAdvance(texto) + 80);
    aguarde.setWindowTitle(QStringLiteral("Histórico de Remessas"));
    aguarde.setWindowModality(Qt::ApplicationModal);
    aguarde.setCancelButton(nullptr);
    aguarde.setMinimumDuration(0);
    aguarde.show();
    // Gives the window a chance to paint before the work starts, while clicks and keys are held
    // back.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TMVSegundoPlano::Executar([operadoraId] { TRemessaCopiaExpansao().ExpandirPendentes(operadoraId); });
}
