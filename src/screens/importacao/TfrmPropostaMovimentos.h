#pragma once

#include <base/TMVfrmForm.h>

#include <prestador/TPropostaMovimentos.h>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Propor Movimentos da Rede": the operator's current network, as a file in
// the provider import layout, compared with the provider register; the
// movements that bring the regulator's view in line are listed for review
// and stored in the current competence only with "Gravar na Competência"
// and the user's confirmation. A file the provider import refuses shows its
// errors and proposes nothing.
class TfrmPropostaMovimentos : public TMVfrmForm
{
    Q_OBJECT

public:
    explicit TfrmPropostaMovimentos(QWidget *parent = nullptr);

    QLineEdit *EdtArquivo() const { return FArquivo; }
    QCheckBox *ChkCabecalho() const { return FCabecalho; }
    QPushButton *BtnPropor() const { return FBtnPropor; }
    QPushButton *BtnGravar() const { return FBtnGravar; }
    QTableWidget *Grade() const { return FGrade; }
    QLabel *LblResumo() const { return FResumo; }

    void Propor();
    void Gravar();

private:
    void EscolherArquivo();
    void Mostrar();

    std::unique_ptr<TPropostaMovimentos> FProposta;
    QLineEdit *FArquivo = nullptr;
    QCheckBox *FCabecalho = nullptr;
    QPushButton *FBtnPropor = nullptr;
    QPushButton *FBtnGravar = nullptr;
    QTableWidget *FGrade = nullptr;
    QLabel *FResumo = nullptr;
};
