#pragma once

#include "TFrmImportaWizard.h"

#include <movimento/TImportaMovimentoOpcoes.h>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// "Importar Movimento": the movements of a delimited text file or of an RPS
// XML file into the current competence. Pages: "Bem Vindo" (the format),
// "Selecionar Arquivo", "Opções de Importação" (keep the competence's
// movements; first line is a header, for delimited text) and "Concluir".
// The folder of the file and the header choice are remembered per operator.
// A refused file shows its errors and changes nothing; a cancelled run
// changes nothing either.
class TFrmImportaMovimento : public TFrmImportaWizard
{
    Q_OBJECT

public:
    enum TPagina { pgBemVindo, pgArquivo, pgOpcoes, pgConcluir };

    explicit TFrmImportaMovimento(QWidget *parent = nullptr);

    TImportaMovimentoOpcoes::TFormato Formato() const;

    QRadioButton *RbCSV() const { return FRbCSV; }
    QRadioButton *RbXML() const { return FRbXML; }
    QLineEdit *EdArquivo() const { return FEdArquivo; }
    QToolButton *BtnProcurar() const { return FBtnProcurar; }
    QCheckBox *CbNaoExcluir() const { return FCbNaoExcluir; }
    QCheckBox *CbCabecalho() const { return FCbCabecalho; }
    QLabel *LblAvisoExclusao() const { return FLblAvisoExclusao; }

    void Procurar();

protected:
    bool VerificarPagina(int pagina) override;
    void AoMostrarPagina(int pagina) override;
    bool Executar() override;

private:
    QWidget *MontarBemVindo();
    QWidget *MontarArquivo();
    QWidget *MontarOpcoes();
    QWidget *MontarConcluir();
    bool ImportarCSV(const QString &arquivo, bool excluirDados);
    bool ImportarXML(const QString &arquivo, bool excluirDados);
    void Sucesso();

    TImportaMovimentoOpcoes FOpcoes;
    QRadioButton *FRbCSV = nullptr;
    QRadioButton *FRbXML = nullptr;
    QLineEdit *FEdArquivo = nullptr;
    QToolButton *FBtnProcurar = nullptr;
    QCheckBox *FCbNaoExcluir = nullptr;
    QCheckBox *FCbCabecalho = nullptr;
    QLabel *FLblAvisoExclusao = nullptr;
};
