/*
 * Edits the current operator and its current competence through one FEdicao object, which loads,
 * validates and saves the two together. The constructor loads them by the ids kept in
 * TMVApplication and fills the fields. Confirmar takes the opposite path, from the fields into
 * FEdicao, then validates and saves, and its result decides whether the dialog closes. FEdicao
 * already holds the typed values when validation runs, so it keeps them after a refusal.
 */
#include "TfrmOperadora.h"

#include <EMVException.h>
#include <EMVRegistroAlterado.h>
#include <MVNumeric.h>
#include <MVString.h>
#include <TMVApplication.h>
#include <base/MVWindows.h>
#include <base/TMVEditDigitos.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The competence keeps its flags as the texts "S" and "N"; the constructor goes the other way with
// MVString::ToBoolean.
QString Marcado(const QCheckBox *check)
{
    return check->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

// Makes a field that only displays. Without focus it is also passed over when Enter or an arrow
// key moves between fields, since that movement follows the tab order.
QLineEdit *SomenteLeitura(QWidget *parent, const QString &nome)
{
    auto *campo = new QLineEdit(parent);
    campo->setObjectName(nome);
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus); // skipped by the tab key
    return campo;
}

} // namespace

TfrmOperadora::TfrmOperadora(QWidget *parent)
    : TMVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Editar Operadora"));
    const TMVApplication &app = TMVApplication::GetInstance();
    // The dialog is built even when the load fails; the outcome is kept in FCarregado, for the
    // caller to ask. An id text that is not a number becomes 0 through toInt.
    FCarregado = FEdicao.Carregar(app.GetVarText(QStringLiteral("Operadora_ID")),
                                  app.GetVarText(QStringLiteral("OperadoraCompetencia_ID")).toInt());

    auto *form = new QFormLayout;
    FEdRegistroANS = SomenteLeitura(this, QStringLiteral("edRegistroANS"));
    FEdCNPJ = new TMVEditDigitos(14, this);
    FEdCNPJ->setObjectName(QStringLiteral("edCNPJ"));
    // The mask has 2 + 3 + 3 + 4 + 2 = 14 places, the same number as passed to the constructor, so
    // the two must change together.
    FEdCNPJ->SetMascara(QStringLiteral("##.###.###/####-##"));
    FEdNome = new QLineEdit(this);
    FEdNome->setObjectName(QStringLiteral("edNome"));
    FEdNome->setMaxLength(60);
    FEdNome->setMinimumWidth(360);
    form->addRow(QStringLiteral("Registro ANS:"), FEdRegistroANS);
    form->addRow(QStringLiteral("CNPJ:"), FEdCNPJ);
    form->addRow(QStringLiteral("Razão Social:"), FEdNome);
    ClientLayout()->addLayout(form);

    auto *isencao = new QGroupBox(QStringLiteral("Movimentos com Isenção de Ônus"), this);
    auto *marcas = new QHBoxLayout(isencao);
    FCkInclusao = new QCheckBox(QStringLiteral("&Inclusão"), isencao);
    FCkAlteracao = new QCheckBox(QStringLiteral("&Alteração"), isencao);
    FCkVinculacao = new QCheckBox(QStringLiteral("&Vinculação"), isencao);
    marcas->addWidget(FCkInclusao);
    marcas->addWidget(FCkAlteracao);
    marcas->addWidget(FCkVinculacao);
    marcas->addStretch(1);
    ClientLayout()->addWidget(isencao);

    auto *competencia = new QFormLayout;
    FEdCompetencia = SomenteLeitura(this, QStringLiteral("edCompetencia"));
    FEdLote = SomenteLeitura(this, QStringLiteral("edLote"));
    competencia->addRow(QStringLiteral("Competência: "), FEdCompetencia);
    competencia->addRow(QStringLiteral("Lote:"), FEdLote);
    ClientLayout()->addLayout(competencia);

    const TOperadora &operadora = FEdicao.Operadora();
    const TOperadoraCompetencia &atual = FEdicao.Competencia();
    FEdRegistroANS->setText(MVString::FormatMask(operadora.Operadora_ID(), TFormatMask::fmRegistroANS));
    FEdCNPJ->SetValor(operadora.CNPJ());
    FEdNome->setText(operadora.Nome());
    FCkInclusao->setChecked(MVString::ToBoolean(atual.IsencaoOnusInclusao()));
    FCkAlteracao->setChecked(MVString::ToBoolean(atual.IsencaoOnusAlteracao()));
    FCkVinculacao->setChecked(MVString::ToBoolean(atual.IsencaoOnusVinculacao()));
    FEdCompetencia->setText(MVString::FormatMask(atual.Competencia(), TFormatMask::fmTrimestre));
    FEdLote->setText(MVNumeric::StrZero(atual.Lote(), 2));

    // OK has to go through Confirmar alone; with the base connection still there, a refused save
    // would close the dialog as well.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Confirmar())
            accept();
    });
}

bool TfrmOperadora::Confirmar()
{
    // These are references into FEdicao, so the setters change the very objects that IsValid and
    // Salvar work on.
    TOperadora &operadora = FEdicao.Operadora();
    operadora.SetCNPJ(FEdCNPJ->Valor());
    operadora.SetNome(FEdNome->text().trimmed());
    TOperadoraCompetencia &atual = FEdicao.Competencia();
    atual.SetIsencaoOnusInclusao(Marcado(FCkInclusao));
    atual.SetIsencaoOnusAlteracao(Marcado(FCkAlteracao));
    atual.SetIsencaoOnusVinculacao(Marcado(FCkVinculacao));
    // Nothing is saved while there are alerts: the list is shown and the dialog stays open.
    if (!FEdicao.IsValid()) {
        MVWindows::AlertBoxOperadora(&FEdicao.GetAlertList());
        return false;
    }
    // Handlers are tried in order, so the one for a changed record stays first; behind a handler
    // for one of its base classes it would never run. Both return false, which keeps the dialog
    // open.
    try {
        FEdicao.Salvar();
    } catch (const EMVRegistroAlterado &e) {
        MVWindows::Aviso(this, e.message()); // the typed values stay on screen
        return false;
    } catch (const EMVException &e) {
        MVWindows::ErroSalvarDados(this, e.message());
        return false;
    }
    return true;
}

void TfrmOperadora::showEvent(QShowEvent *event)
{
    // A window can be shown more than once, for instance when it is restored. The flag limits the
    // focus move to the first time, so later the user stays in the field they were in.
    TMVfrmDialog::showEvent(event);
    if (FMostrado)
        return;
    FMostrado = true;
    FEdCNPJ->setFocus();
}
