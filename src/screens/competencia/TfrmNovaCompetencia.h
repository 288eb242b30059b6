#pragma once

#include "base/TMVfrmDialog.h"

#include <competencia/TNovaCompetencia.h>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QToolButton;

// "Nova Operadora e Competência": the operator (Registro ANS, name, CNPJ),
// the competence and batch, and the fee-exemption flags of a new competence.
// OK checks everything at once, shows what is wrong in one alert window and
// stays; when all is right the operator is stored (inserted or updated) with
// its new competence and the dialog closes with OK.
class TfrmNovaCompetencia : public TMVfrmDialog
{
    Q_OBJECT

public:
    explicit TfrmNovaCompetencia(QWidget *parent = nullptr);

    // The operator search window: returns the chosen operator's key, or ""
    // when closed without a choice. Without one installed the button opens
    // the operator look-up (TPesquisa::Pesquisa_Operadora).
    using TPesquisaOperadora = std::function<QString(QWidget *parent)>;
    static void SetPesquisaOperadora(TPesquisaOperadora pesquisa);

    QLineEdit *EdRegistroANS() const { return FEdRegistroANS; }
    QLineEdit *EdNome() const { return FEdNome; }
    QLineEdit *EdCNPJ() const { return FEdCNPJ; }
    QComboBox *CbCompetencia() const { return FCbCompetencia; }
    QComboBox *CbLote() const { return FCbLote; }
    QCheckBox *CkInclusao() const { return FCkInclusao; }
    QCheckBox *CkAlteracao() const { return FCkAlteracao; }
    QCheckBox *CkVinculacao() const { return FCkVinculacao; }
    QToolButton *BtnPesquisar() const { return FBtnPesquisar; }
    QToolButton *BtnNuvem() const { return FBtnNuvem; }

    // The key of the competence stored by OK; 0 before.
    int NovaCompetencia_ID() const { return FNovaCompetencia_ID; }

    // What OK does: true when the competence was stored.
    bool Confirmar();
    // Leaving "Registro ANS:": a numeric key gets its leading zeros.
    void SairRegistroANS();
    void PesquisarOperadora();
    void ConsultarNuvem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *BuildOperadora();
    QLayout *BuildCompetencia(QWidget *group, QLabel *&lblCompetencia);
    QWidget *BuildIsencao();
    void MostrarDados();
    void LerDados();
    static QString Digitos(const QString &text);

    TNovaCompetencia FNova;
    int FNovaCompetencia_ID = 0;
    bool FIniciado = false;

    QLineEdit *FEdRegistroANS = nullptr;
    QLineEdit *FEdNome = nullptr;
    QLineEdit *FEdCNPJ = nullptr;
    QComboBox *FCbCompetencia = nullptr;
    QComboBox *FCbLote = nullptr;
    QCheckBox *FCkInclusao = nullptr;
    QCheckBox *FCkAlteracao = nullptr;
    QCheckBox *FCkVinculacao = nullptr;
    QToolButton *FBtnPesquisar = nullptr;
    QToolButton *FBtnNuvem = nullptr;
};
