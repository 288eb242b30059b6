#pragma once

#include "base/TMVfrmDialog.h"

class QCheckBox;
class QRadioButton;

// "Relatório de Planos": the plan type (" Tipo de Plano ": RPS, Todos, SCPA)
// and "Mostrar Inativos". OK shows the listing; the dialog stays open
// until "&Cancelar".
class TFrmRelPlano : public TMVfrmDialog
{
    Q_OBJECT

public:
    explicit TFrmRelPlano(QWidget *parent = nullptr);

    QString TipoPlano() const; // "RPS", "SCPA" or "T"
    QString MostrarInativos() const; // "S" or "N"
    QRadioButton *RbRPS() const { return FRbRPS; }
    QRadioButton *RbTodos() const { return FRbTodos; }
    QRadioButton *RbSCPA() const { return FRbSCPA; }
    QCheckBox *CkInativos() const { return FCkInativos; }

public slots:
    void accept() override;

private:
    QRadioButton *FRbRPS = nullptr;
    QRadioButton *FRbTodos = nullptr;
    QRadioButton *FRbSCPA = nullptr;
    QCheckBox *FCkInativos = nullptr;
};
