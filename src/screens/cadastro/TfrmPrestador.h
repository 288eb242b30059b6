#pragma once

class QLabel;
class QTableWidget;

#include <base/TMVfrmDialog.h>

#include <prestador/TPrestador.h>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TGerenciarVinculoPrestador;
class TMVComboCodigo;
class TMVEditCNPJCPF;
class TMVEditData;
class TMVEditDigitos;
class TMVEditMunicipio;
class TMVListaModel;

// "Prestador de Serviço": one provider of the current operator with its
// plan links. Tab "Prestador": the provider's data (CNPJ/CPF and CNES take
// digits only; the contract group is open only for the relation
// "Contratualizado" and emptied otherwise); tab "Planos Vinculados": the
// operator's plans with a tick for each link and "(Todos)"; tab "Histórico
// Movimento": the provider's movements. OK checks the provider and stores it
// with its links in one transaction; what is wrong shows in the alert box
// and the input stays.
class TfrmPrestador : public TMVfrmDialog
{
    Q_OBJECT

public:
    // prestadorId 0: a new provider.
    explicit TfrmPrestador(int prestadorId, QWidget *parent = nullptr);
    ~TfrmPrestador() override;

    const TPrestador &Prestador() const { return FPrestador; }
    bool Novo() const { return FNovo; }

    QTabWidget *Abas() const { return FAbas; }
    TMVComboCodigo *CbClassificacao() const { return FCbClassificacao; }
    TMVEditCNPJCPF *EdCNPJCPF() const { return FEdCNPJCPF; }
    TMVEditDigitos *EdCNES() const { return FEdCNES; }
    QPushButton *BtnCNES() const { return FBtnCNES; }
    QToolButton *BtnNuvem() const { return FBtnNuvem; }
    QLineEdit *EdRazaoSocial() const { return FEdRazaoSocial; }
    TMVComboCodigo *CbRelacao() const { return FCbRelacao; }
    TMVEditMunicipio *EdMunicipio() const { return FEdMunicipio; }
    QGroupBox *GrupoContrato() const { return FGrupoContrato; }
    TMVComboCodigo *CbTipoContratualizacao() const { return FCbTipoContratualizacao; }
    TMVEditDigitos *EdRegistroANSIntermediaria() const { return FEdRegistroANSIntermediaria; }
    TMVEditData *EdDtContratualizacao() const { return FEdDtContratualizacao; }
    TMVEditData *EdDtInicioPrestServico() const { return FEdDtInicioPrestServico; }
    TMVComboCodigo *CbDispServico() const { return FCbDispServico; }
    QCheckBox *CkUrgenciaEmergencia() const { return FCkUrgenciaEmergencia; }
    QCheckBox *CkTodos() const { return FCkTodos; }
    QTableView *GradePlanos() const { return FGradePlanos; }
    TGerenciarVinculoPrestador *Vinculos() const { return FVinculos; }
    QTableView *GradeHistorico() const { return FGradeHistorico; }
    TMVListaModel *Historico() const { return FHistorico; }
    QLabel *LblSituacaoANS() const { return FLblSituacaoANS; }
    QTableWidget *GradeSituacaoANS() const { return FGradeSituacaoANS; }

    // What OK does: true when the provider was stored.
    bool Confirmar();
    // The contract fields follow the relation.
    void AplicarRelacao();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *CriarAbaPrestador();
    QWidget *CriarAbaPlanos();
    QWidget *CriarAbaHistorico();
    // The provider's and each linked plan's situation with the regulator.
    QWidget *CriarAbaSituacaoANS();
    void MostrarDados();
    void LerDados();
    void ConsultarNuvem();

    TPrestador FPrestador;
    // The row as read when the window opened (or last saved): the save is
    // refused when another user changed it since.
    TPrestador FLido;
    bool FNovo = true;
    bool FMostrado = false;
    TGerenciarVinculoPrestador *FVinculos = nullptr;
    TMVListaModel *FHistorico = nullptr;
    QLabel *FLblSituacaoANS = nullptr;
    QTableWidget *FGradeSituacaoANS = nullptr;

    QTabWidget *FAbas = nullptr;
    TMVComboCodigo *FCbClassificacao = nullptr;
    TMVEditCNPJCPF *FEdCNPJCPF = nullptr;
    TMVEditDigitos *FEdCNES = nullptr;
    QPushButton *FBtnCNES = nullptr;
    QToolButton *FBtnNuvem = nullptr;
    QLineEdit *FEdRazaoSocial = nullptr;
    TMVComboCodigo *FCbRelacao = nullptr;
    TMVEditMunicipio *FEdMunicipio = nullptr;
    QGroupBox *FGrupoContrato = nullptr;
    TMVComboCodigo *FCbTipoContratualizacao = nullptr;
    TMVEditDigitos *FEdRegistroANSIntermediaria = nullptr;
    TMVEditData *FEdDtContratualizacao = nullptr;
    TMVEditData *FEdDtInicioPrestServico = nullptr;
    TMVComboCodigo *FCbDispServico = nullptr;
    QCheckBox *FCkUrgenciaEmergencia = nullptr;
    QCheckBox *FCkTodos = nullptr;
    QTableView *FGradePlanos = nullptr;
    QTableView *FGradeHistorico = nullptr;
};
