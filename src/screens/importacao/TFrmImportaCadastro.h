#pragma once

#include "TFrmImportaWizard.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The three pages the provider and plan imports share: "Bem Vindo" (what
// the import does, the single format and the link to its layout),
// "Selecionar Arquivo" ("Nome do Arquivo", the browse button, "Primeira Linha
// Cabeçalho" and, when the import can keep what exists, the option to keep
// it) and "Concluir" (the deletion warning and "Clique em Concluir").
class TFrmImportaCadastro : public TFrmImportaWizard
{
    Q_OBJECT

public:
    struct TTextos {
        QString Caption;
        QString Icone;
        QString DescricaoBemVindo;
        int UrlLayout = 0;
        QString TituloDialogoArquivo;
        QString FiltroArquivo;
        // Empty when the import has no such option.
        QString NaoExcluir;
    };

    enum TPagina { pgBemVindo, pgArquivo, pgConcluir };

    TFrmImportaCadastro(const TTextos &textos, QWidget *parent = nullptr);

    QRadioButton *RbCSV() const { return FRbCSV; }
    QLineEdit *EdArquivo() const { return FEdArquivo; }
    QToolButton *BtnProcurar() const { return FBtnProcurar; }
    QCheckBox *CbCabecalho() const { return FCbCabecalho; }
    // nullptr when the import has no such option.
    QCheckBox *CbNaoExcluir() const { return FCbNaoExcluir; }
    QLabel *LblAvisoExclusao() const { return FLblAvisoExclusao; }

    void Procurar();

protected:
    struct TMensagemArquivo {
        QString Titulo;
        QString Texto;
    };
    // The message that keeps the wizard on the file page, if any.
    virtual std::optional<TMensagemArquivo> VerificarArquivo(const QString &arquivo) const = 0;
    // The text of the deletion warning for the option's state (empty: none).
    virtual QString AvisoExclusao(bool naoExcluir) const { Q_UNUSED(naoExcluir); return QString(); }

    bool VerificarPagina(int pagina) override;
    void AoMostrarPagina(int pagina) override;
    QString Arquivo() const;
    bool NaoExcluir() const;

private:
    QWidget *MontarBemVindo(const TTextos &textos);
    QWidget *MontarArquivo(const TTextos &textos);
    QWidget *MontarConcluir();

    TTextos FTextos;
    QRadioButton *FRbCSV = nullptr;
    QLineEdit *FEdArquivo = nullptr;
    QToolButton *FBtnProcurar = nullptr;
    QCheckBox *FCbCabecalho = nullptr;
    QCheckBox *FCbNaoExcluir = nullptr;
    QLabel *FLblAvisoExclusao = nullptr;
};
