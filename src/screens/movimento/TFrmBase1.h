#pragma once

#include "TFrmMovimentoEditor.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TMVCNPJCPFEdit;
class TMVDateEdit;
class TMVMunicipioCampo;

// The inclusion and alteration editor: page "Cadastro" with the provider's
// data of the movement and, for alterations, the identification the
// provider has at the regulator when it differs; page "Vinculação Planos".
// An alteration carries only what changes, so each of its choice lists has
// an empty choice.
class TFrmBase1 : public TFrmMovimentoEditor
{
    Q_OBJECT

public:
    // kind: mvInclusao or mvAlteracao.
    TFrmBase1(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent = nullptr);

    // Creates the editor and runs it modally; mrOK when the movement was
    // stored. A movement that cannot be read is reported and gives mrCancel.
    static int Executar(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent = nullptr);

    bool Alteracao() const { return Tipo() == TTipoMovimento::mvAlteracao; }

    QLabel *LblInformacao() const { return FLblInformacao; }
    QLineEdit *EdNossoNumero() const { return FEdNossoNumero; }
    QLineEdit *EdProtocolo() const { return FEdProtocolo; }
    QComboBox *CbClassificacao() const { return FCbClassificacao; }
    QLineEdit *EdCNES() const { return FEdCNES; }
    QToolButton *BtnCNES() const { return FBtnCNES; }
    TMVCNPJCPFEdit *EdCNPJCPF() const { return FEdCNPJCPF; }
    QToolButton *BtnPesquisarPrestador() const { return FBtnPesquisarPrestador; }
    QLineEdit *EdRazaoSocial() const { return FEdRazaoSocial; }
    QComboBox *CbRelacao() const { return FCbRelacao; }
    TMVMunicipioCampo *Municipio() const { return FMunicipio; }
    QGroupBox *GrpContrato() const { return FGrpContrato; }
    QComboBox *CbTipoContratualizacao() const { return FCbTipoContratualizacao; }
    QLineEdit *EdRegistroANSIntermediaria() const { return FEdRegistroANSIntermediaria; }
    TMVDateEdit *DtContratualizacao() const { return FDtContratualizacao; }
    TMVDateEdit *DtInicioPrestServico() const { return FDtInicioPrestServico; }
    QComboBox *CbDispServico() const { return FCbDispServico; }
    QCheckBox *CkUrgencia() const { return FCkUrgencia; }
    QGroupBox *GrpIdentificacao() const { return FGrpIdentificacao; }
    QCheckBox *CkAlteraChaveAtual() const { return FCkAlteraChaveAtual; }
    QLineEdit *EdCNPJCPFAtual() const { return FEdCNPJCPFAtual; }
    QToolButton *BtnPesquisarPrestadorAtual() const { return FBtnPesquisarPrestadorAtual; }
    QLineEdit *EdCNESAtual() const { return FEdCNESAtual; }
    TMVMunicipioCampo *MunicipioAtual() const { return FMunicipioAtual; }

    // The relation rule: anything but "C" (judged by the first letter of the
    // shown text) empties the contract fields and disables their group.
    void AplicarRelacao();
    // The identification rule: unticked, its fields are emptied, read-only
    // and skipped by Tab.
    void AplicarChaveAtual();
    // The lookups: a registered provider's data into the movement, or its
    // identification into the current identification.
    void PesquisarPrestador();
    void PesquisarPrestadorAtual();

protected:
    void MostrarDados() override;
    bool LerDados() override;
    bool Verificar() override;
    QWidget *PrimeiroCampo() const override;

private:
    QWidget *BuildCadastro();
    QWidget *BuildTopo();
    QWidget *BuildPrestador();
    QWidget *BuildContrato();
    QWidget *BuildDatas();
    QWidget *BuildIdentificacao();
    QGridLayout *Grade(QWidget *group) const;
    void DefinirOrdemTab();
    void MostrarChaveAtual();
    // Fields -> movement, without any check.
    void LerCampos();

    QLabel *FLblInformacao = nullptr;
    QLineEdit *FEdNossoNumero = nullptr;
    QLineEdit *FEdProtocolo = nullptr;
    QComboBox *FCbClassificacao = nullptr;
    QLineEdit *FEdCNES = nullptr;
    QToolButton *FBtnCNES = nullptr;
    TMVCNPJCPFEdit *FEdCNPJCPF = nullptr;
    QToolButton *FBtnPesquisarPrestador = nullptr;
    QLineEdit *FEdRazaoSocial = nullptr;
    QComboBox *FCbRelacao = nullptr;
    TMVMunicipioCampo *FMunicipio = nullptr;
    QGroupBox *FGrpContrato = nullptr;
    QComboBox *FCbTipoContratualizacao = nullptr;
    QLineEdit *FEdRegistroANSIntermediaria = nullptr;
    TMVDateEdit *FDtContratualizacao = nullptr;
    TMVDateEdit *FDtInicioPrestServico = nullptr;
    QComboBox *FCbDispServico = nullptr;
    QCheckBox *FCkUrgencia = nullptr;
    QGroupBox *FGrpIdentificacao = nullptr;
    QCheckBox *FCkAlteraChaveAtual = nullptr;
    QLineEdit *FEdCNPJCPFAtual = nullptr;
    QToolButton *FBtnPesquisarPrestadorAtual = nullptr;
    QLineEdit *FEdCNESAtual = nullptr;
    TMVMunicipioCampo *FMunicipioAtual = nullptr;

    // A tick box left untouched keeps what the row held (an alteration read
    // from a file may hold neither "S" nor "N").
    bool FUrgenciaAlterada = false;
    bool FChaveAtualAlterada = false;
};
