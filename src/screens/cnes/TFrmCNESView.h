#pragma once

#include <base/TMVFrmLista.h>

class QLabel;
class QPushButton;

// "CNES - DATASUS": the local copy of the national register of health
// establishments. The grid stays empty until "Carregar Dados" (the register
// holds hundreds of thousands of rows): the keys are then read in the
// background with the progress in the status bar, and the rows a page at a
// time as they are shown. "Novo" and "Editar" open the entry; "Excluir"
// deletes only entries typed by hand.
class TFrmCNESView : public TMVFrmLista
{
    Q_OBJECT

public:
    explicit TFrmCNESView(QWidget *parent = nullptr);

    QPushButton *BtnCarregarDados() const { return FBtnCarregar; }
    QLabel *LblAtualizacao() const { return FLblAtualizacao; }
    bool Conectado() const { return FConectado; }
    // "Carregar Dados".
    void CarregarDados();

    static QString TextoVazio();

protected:
    void Novo() override;
    void Editar() override;
    void Excluir() override;
    void Localizar() override;

private:
    void AbrirEntrada(const QString &cnes);

    bool FConectado = false;
    QPushButton *FBtnCarregar = nullptr;
    QLabel *FLblAtualizacao = nullptr;
};
