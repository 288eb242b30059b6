/*
 * Collects the plan type and the choice about inactive plans and shows the plan report for them.
 * The two getters turn the buttons into the short texts that TRptRelPlano takes, and accept reads
 * them through a function handed to the report command.
 */
#include "TFrmRelPlano.h"

#include "TRptRelPlano.h"
#include "TRelatorioComando.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmRelPlano::TFrmRelPlano(QWidget *parent) : TMVfrmDialog(parent)
{
    setObjectName(QStringLiteral("TFrmRelPlano"));
    setWindowTitle(QStringLiteral("Relatório de Planos"));
    auto *grupo = new QGroupBox(QStringLiteral(" Tipo de Plano "), this);
    auto *tipos = new QHBoxLayout(grupo);
    FRbRPS = new QRadioButton(QStringLiteral("RPS"), grupo);
    FRbTodos = new QRadioButton(QStringLiteral("Todos"), grupo);
    FRbSCPA = new QRadioButton(QStringLiteral("SCPA"), grupo);
    // The three buttons share one parent, so Qt keeps them exclusive, and this one gives the
    // dialog a valid choice from the start.
    FRbTodos->setChecked(true);
    for (QRadioButton *botao : {FRbRPS, FRbTodos, FRbSCPA})
        tipos->addWidget(botao);
    FCkInativos = new QCheckBox(QStringLiteral("Mostrar Inativos"), this);
    ClientLayout()->addWidget(grupo);
    ClientLayout()->addWidget(FCkInativos);
    setMinimumWidth(320);
}

QString TFrmRelPlano::TipoPlano() const
{
    if (FRbRPS->isChecked())
        return QStringLiteral("RPS");
    if (FRbSCPA->isChecked())
        return QStringLiteral("SCPA");
    return QStringLiteral("T");
}

QString TFrmRelPlano::MostrarInativos() const
{
    return FCkInativos->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

void TFrmRelPlano::accept()
{
    // The inherited accept is not called, so another type can be chosen and listed without opening
    // the dialog again.
    TRelatorioComando::Mostrar(this, [this] { return TRptRelPlano(TipoPlano(), MostrarInativos()).Montar(); },
                               QStringLiteral("Planos"));
}
