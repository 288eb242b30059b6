#pragma once

#include <base/TMVfrmDialog.h>

#include <plano/TPlanoModel.h>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableView;
class TMVListaModel;

// "Plano": one plan of the current operator. Tab "Plano": type, number or
// code, inactive, commercial name, the segmentation and "Sem
// Beneficiários"; tab "Prestadores Vinculados": the providers linked to it.
// The code takes at most 10 digits for "RPS" (digits only) and 20
// characters for "SCPA"; choosing "RPS" cuts it to 10. OK checks the plan
// (alerts in the alert box, the duplicate and numeric checks in a message
// box, the input kept) and stores it.
class TfrmPlano : public TMVfrmDialog
{
    Q_OBJECT

public:
    // planoId 0: a new plan.
    explicit TfrmPlano(int planoId, QWidget *parent = nullptr);

    const TPlanoModel &Plano() const { return FPlano; }
    bool Novo() const { return FNovo; }

    QTabWidget *Abas() const { return FAbas; }
    QComboBox *CbTipo() const { return FCbTipo; }
    QLineEdit *EdCodigo() const { return FEdCodigo; }
    QCheckBox *CkInativo() const { return FCkInativo; }
    QLineEdit *EdNome() const { return FEdNome; }
    QCheckBox *CkHospitalar() const { return FCkHospitalar; }
    QCheckBox *CkAmbulatorial() const { return FCkAmbulatorial; }
    QCheckBox *CkOdontologico() const { return FCkOdontologico; }
    QCheckBox *CkSemBeneficiario() const { return FCkSemBeneficiario; }
    QTableView *GradePrestadores() const { return FGradePrestadores; }
    TMVListaModel *Prestadores() const { return FPrestadores; }

    // What OK does: true when the plan was stored.
    bool Confirmar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *CriarAbaPlano();
    QWidget *CriarAbaPrestadores();
    void MostrarDados();
    void LerDados();
    void AoMudarTipo();

    TPlanoModel FPlano;
    // The row as read when the window opened (or last saved): the save is
    // refused when another user changed it since.
    TPlanoModel FLido;
    bool FNovo = true;
    bool FMostrado = false;

    QTabWidget *FAbas = nullptr;
    QComboBox *FCbTipo = nullptr;
    QLineEdit *FEdCodigo = nullptr;
    QCheckBox *FCkInativo = nullptr;
    QLineEdit *FEdNome = nullptr;
    QCheckBox *FCkHospitalar = nullptr;
    QCheckBox *FCkAmbulatorial = nullptr;
    QCheckBox *FCkOdontologico = nullptr;
    QCheckBox *FCkSemBeneficiario = nullptr;
    QTableView *FGradePrestadores = nullptr;
    TMVListaModel *FPrestadores = nullptr;
};
