#pragma once

#include "TFrmMovimentoEditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TMVCNPJCPFEdit;
class TMVMunicipioCampo;

// The exclusion and linking editor: the provider's identification at the
// regulator, the registered provider it matches (read-only, "?" when none),
// protocol and GRU numbers; a linking also marks its plans on the page
// "Vinculação Planos". An exclusion has neither GRU nor plans.
class TFrmBase2 : public TFrmMovimentoEditor
{
    Q_OBJECT

public:
    // kind: mvExclusao or mvVinculacao.
    TFrmBase2(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent = nullptr);
    ~TFrmBase2() override;

    // Creates the editor and runs it modally; mrOK when the movement was
    // stored. A movement that cannot be read is reported and gives mrCancel.
    static int Executar(TTipoMovimento tipo, bool novo, int Movimento_ID, QWidget *parent = nullptr);

    bool Vinculacao() const { return Tipo() == TTipoMovimento::mvVinculacao; }

    TMVCNPJCPFEdit *EdCNPJCPF() const { return FEdCNPJCPF; }
    QToolButton *BtnPesquisarPrestador() const { return FBtnPesquisarPrestador; }
    QLineEdit *EdCNES() const { return FEdCNES; }
    TMVMunicipioCampo *Municipio() const { return FMunicipio; }
    QLineEdit *EdRazaoSocial() const { return FEdRazaoSocial; }
    QLineEdit *EdMunicipioPrestador() const { return FEdMunicipioPrestador; }
    QLineEdit *EdDtInicioPrestServico() const { return FEdDtInicioPrestServico; }
    QLineEdit *EdProtocolo() const { return FEdProtocolo; }
    QGroupBox *GrpGRU() const { return FGrpGRU; }
    QLineEdit *EdNossoNumero() const { return FEdNossoNumero; }

    // Looks the registered provider up by the identification typed and shows it.
    void AtualizarPrestador();
    void PesquisarPrestador();

protected:
    void MostrarDados() override;
    bool LerDados() override;
    bool Verificar() override;
    QWidget *PrimeiroCampo() const override;

private:
    QWidget *BuildPrestador();
    QWidget *BuildIdentificacao(QWidget *parent);
    QWidget *BuildRegistrado(QWidget *parent);
    QWidget *BuildNumeros(QWidget *parent);
    void LerCampos();
    void MostrarRegistrado(const TMovimentoCadastro::TPrestadorRegistrado &registrado);

    TMVCNPJCPFEdit *FEdCNPJCPF = nullptr;
    QToolButton *FBtnPesquisarPrestador = nullptr;
    QLineEdit *FEdCNES = nullptr;
    TMVMunicipioCampo *FMunicipio = nullptr;
    QLineEdit *FEdRazaoSocial = nullptr;
    QLineEdit *FEdMunicipioPrestador = nullptr;
    QLineEdit *FEdDtInicioPrestServico = nullptr;
    QLineEdit *FEdProtocolo = nullptr;
    QGroupBox *FGrpGRU = nullptr;
    QLineEdit *FEdNossoNumero = nullptr;
    // The watchers of the identification fields: they go before the fields,
    // which lose the focus as the window is destroyed.
    QList<QObject *> FAoSair;
};
