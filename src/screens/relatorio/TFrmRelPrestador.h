#pragma once

#include "base/TMVfrmDialog.h"

class QCheckBox;
class QRadioButton;

// "Relatório de Prestadores": the order (" Classificar por ": "Razão
// Social" or "Município + Razão Social") and "Zebrar Relatório".
class TFrmRelPrestador : public TMVfrmDialog
{
    Q_OBJECT

public:
    explicit TFrmRelPrestador(QWidget *parent = nullptr);

    int Ordem() const; // 1 or 2
    bool Zebrado() const;
    QRadioButton *RbRazao() const { return FRbRazao; }
    QRadioButton *RbMunicipio() const { return FRbMunicipio; }
    QCheckBox *CkZebrar() const { return FCkZebrar; }

public slots:
    void accept() override;

private:
    QRadioButton *FRbRazao = nullptr;
    QRadioButton *FRbMunicipio = nullptr;
    QCheckBox *FCkZebrar = nullptr;
};
