/*
 * Lets the user choose the kinds of movement and shows the report for them. On OK, accept has
 * TRptRelMovimento check the choice first and shows a warning if it is refused; only then is the
 * report built. It does not call the inherited accept, so the dialog itself is not closed here.
 */
#include "TFrmRelMovimento.h"

#include "EMVException.h"
#include "TRelatorioComando.h"
#include "TRptRelMovimento.h"
#include "base/MVWindows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

TFrmRelMovimento::TFrmRelMovimento(QWidget *parent) : TMVfrmDialog(parent)
{
    setObjectName(QStringLiteral("TFrmRelMovimento"));
    setWindowTitle(QStringLiteral("Relatório de Movimento"));
    auto *grupo = new QGroupBox(QStringLiteral(" Tipos de Movimento mostrar "), this);
    auto *caixas = new QGridLayout(grupo);
    FCkInclusao = new QCheckBox(QStringLiteral("Inclusão"), grupo);
    FCkAlteracao = new QCheckBox(QStringLiteral("Alteração"), grupo);
    FCkExclusao = new QCheckBox(QStringLiteral("Exclusão"), grupo);
    FCkVinculacao = new QCheckBox(QStringLiteral("Vinculação"), grupo);
    for (QCheckBox *caixa : {FCkInclusao, FCkAlteracao, FCkExclusao, FCkVinculacao})
        caixa->setChecked(true);
    caixas->addWidget(FCkInclusao, 0, 0);
    caixas->addWidget(FCkAlteracao, 0, 1);
    caixas->addWidget(FCkExclusao, 1, 0);
    caixas->addWidget(FCkVinculacao, 1, 1);
    ClientLayout()->addWidget(grupo);
    setMinimumWidth(320);
}

// The order is fixed by the tests below, not by the layout: with every box ticked it is inclusion,
// linking, exclusion, alteration. With none ticked the list is empty, and the check in accept
// deals with that.
QList<int> TFrmRelMovimento::Tipos() const
{
    QList<int> tipos;
    if (FCkInclusao->isChecked())
        tipos << TRptRelMovimento::tInclusao;
    if (FCkVinculacao->isChecked())
        tipos << TRptRelMovimento::tVinculacao;
    if (FCkExclusao->isChecked())
        tipos << TRptRelMovimento::tExclusao;
    if (FCkAlteracao->isChecked())
        tipos << TRptRelMovimento::tAlteracao;
    return tipos;
}

void TFrmRelMovimento::accept()
{
    TRptRelMovimento::TRecusa recusa;
    try {
        // A refusal comes back as a message, while a failure of the check arrives as an
        // EMVException; both end in a warning and no report.
        recusa = TRptRelMovimento::Verificar(Tipos());
    } catch (const EMVException &e) {
        MVWindows::MessageBox(this, e.message(), QStringLiteral("Atenção"), QMessageBox::Warning);
        return;
    }
    // An empty message means that the report may be made.
    if (!recusa.Mensagem.isEmpty()) {
        MVWindows::MessageBox(this, recusa.Mensagem, recusa.Titulo, QMessageBox::Warning);
        return;
    }
    // The report is passed as a function that reads the boxes when it is called, so the dialog
    // must still exist then.
    TRelatorioComando::Mostrar(this, [this] { return TRptRelMovimento(Tipos()).Montar(); },
                               QStringLiteral("Movimento"));
}
