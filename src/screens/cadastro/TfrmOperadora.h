#pragma once

#include <base/TMVfrmDialog.h>

#include <operadora/TEditarOperadora.h>

class QCheckBox;
class QLineEdit;
class TMVEditDigitos;

// "Editar Operadora": the current operator's CNPJ and name and the current
// competence's fee exemptions; the Registro ANS, the competence and the
// batch are shown read-only. OK checks the operator (alerts in the alert
// box, input kept) and stores the operator and the competence together.
class TfrmOperadora : public TMVfrmDialog
{
    Q_OBJECT

public:
    explicit TfrmOperadora(QWidget *parent = nullptr);

    QLineEdit *EdRegistroANS() const { return FEdRegistroANS; }
    TMVEditDigitos *EdCNPJ() const { return FEdCNPJ; }
    QLineEdit *EdNome() const { return FEdNome; }
    QCheckBox *CkInclusao() const { return FCkInclusao; }
    QCheckBox *CkAlteracao() const { return FCkAlteracao; }
    QCheckBox *CkVinculacao() const { return FCkVinculacao; }
    QLineEdit *EdCompetencia() const { return FEdCompetencia; }
    QLineEdit *EdLote() const { return FEdLote; }
    bool Carregado() const { return FCarregado; }

    // What OK does: true when stored.
    bool Confirmar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TEditarOperadora FEdicao;
    bool FCarregado = false;
    bool FMostrado = false;
    QLineEdit *FEdRegistroANS = nullptr;
    TMVEditDigitos *FEdCNPJ = nullptr;
    QLineEdit *FEdNome = nullptr;
    QCheckBox *FCkInclusao = nullptr;
    QCheckBox *FCkAlteracao = nullptr;
    QCheckBox *FCkVinculacao = nullptr;
    QLineEdit *FEdCompetencia = nullptr;
    QLineEdit *FEdLote = nullptr;
};
