/*
 * Collects the sort order and the striping choice and shows the provider report built from them.
 * accept hands over a function that reads both through Ordem and Zebrado when it is called.
 */
#include "TFrmRelPrestador.h"

#include "TRelatorioComando.h"
#include "TRptRelPrestador.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmRelPrestador::TFrmRelPrestador(QWidget *parent) : TMVfrmDialog(parent)
{
    setObjectName(QStringLiteral("TFrmRelPrestador"));
    setWindowTitle(QStringLiteral("Relatório de Prestadores"));
    auto *grupo = new QGroupBox(QStringLiteral(" Classificar por "), this);
    auto *ordens = new QVBoxLayout(grupo);
    FRbRazao = new QRadioButton(QStringLiteral("Razão Social"), grupo);
    FRbMunicipio = new QRadioButton(QStringLiteral("Município + Razão Social"), grupo);
    // Makes Ordem give 1 until the user chooses otherwise.
    FRbRazao->setChecked(true);
    ordens->addWidget(FRbRazao);
    ordens->addWidget(FRbMunicipio);
    FCkZebrar = new QCheckBox(QStringLiteral("Zebrar Relatório"), this);
    ClientLayout()->addWidget(grupo);
    ClientLayout()->addWidget(FCkZebrar);
    setMinimumWidth(320);
}

int TFrmRelPrestador::Ordem() const
{
    // Only the municipality button is tested: 2 when it is checked, 1 in every other case.
    return FRbMunicipio->isChecked() ? 2 : 1;
}

bool TFrmRelPrestador::Zebrado() const
{
    return FCkZebrar->isChecked();
}

void TFrmRelPrestador::accept()
{
    // The function captures the dialog, not the values, so the dialog must exist when the report
    // is built.
    TRelatorioComando::Mostrar(this, [this] { return TRptRelPrestador(Ordem(), Zebrado()).Montar(); },
                               QStringLiteral("Prestadores"));
}
