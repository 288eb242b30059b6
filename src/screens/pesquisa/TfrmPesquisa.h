#pragma once

#include <base/TMVFrmLista.h>

#include <TPesquisaRequisicao.h>

class QLabel;

// The search window of a look-up ("Pesquisar - " + title): one choice from
// a list. "Selecionar", Enter or a double click closes it with OK on the
// current row; "Fechar" or Escape with Cancel. Typing a letter in the grid
// opens "Localizar" with it; "Localizar" (Ctrl+L) opens it empty; "Filtrar"
// filters the list. The window is as wide as its columns plus 40 pixels, but
// never narrower than it is high.
class TfrmPesquisa : public TMVFrmLista
{
    Q_OBJECT

public:
    explicit TfrmPesquisa(const TPesquisaRequisicao &requisicao, QWidget *parent = nullptr);

    const QString &DefaultSearchField() const { return FDefaultSearchField; }
    void SetDefaultSearchField(const QString &campo) { FDefaultSearchField = campo; }
    QAction *AcSelecionar() const { return FAcSelecionar; }
    QAction *AcFechar() const { return FAcFechar; }
    QLabel *LblRegistros() const { return FLblRegistros; }

    // The key of the current row as text; empty without one.
    QString ChaveEscolhida() const;

    // Sum of the column widths plus 40, or the height when that is larger.
    static int LarguraJanela(const QList<int> &largurasColunas, int altura);
    // Sets the window's width after its shown columns.
    void AjustarLargura();

    // Opens "Localizar" with the text given.
    void AbrirLocalizar(const QString &valorInicial);

protected:
    void Escolher() override;
    void Localizar() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AtualizarRegistros();

    TPesquisaRequisicao FRequisicao;
    QString FDefaultSearchField;
    QAction *FAcSelecionar = nullptr;
    QAction *FAcFechar = nullptr;
    QLabel *FLblRegistros = nullptr;
};
