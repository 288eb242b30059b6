#pragma once

#include "base/TMVFormClass.h"
#include "base/TMVfrmDialogWH.h"

#include <competencia/TCompetenciaAtual.h>

#include <QList>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Selecionar Operadora e Competência": every competence of the file with its
// operator, filtered by operator and period, where the user switches to a
// competence ("&Selecionar", a double click), creates one ("&Nova") or
// deletes one ("&Excluir"). Selecting records the choice in the options row
// (it is loaded again at the next start) and closes with OK; the caller
// loads it. Enter on the list records the choice and keeps the screen open.
class TQBFWFrmSelOperadoraCompetencia : public TMVfrmDialogWH
{
    Q_OBJECT

public:
    enum class TPeriodo { Ultimos4, Ultimos8, Todos, Especificar };

    // novaCompetencia: the window "&Nova" opens (the new operator and
    // competence dialog when not given).
    explicit TQBFWFrmSelOperadoraCompetencia(QWidget *parent = nullptr,
                                             const TMVFormClass &novaCompetencia = TMVFormClass());

    // The current competence was deleted here.
    bool ExcluiuAtual() const { return FExcluiuAtual; }

    // The rows the list shows, in order.
    const QList<TCompetenciaAtual::TLinha> &Visiveis() const { return FVisiveis; }
    // Index in Visiveis() of the focused row; -1 when there is none.
    int LinhaAtual() const;
    void SetLinhaAtual(int row);

    void SetPeriodo(TPeriodo periodo);
    TPeriodo Periodo() const;

    QComboBox *CbOperadora() const { return FCbOperadora; }
    QComboBox *CbTrimestre() const { return FCbTrimestre; }
    QTableWidget *Grid() const { return FGrid; }
    QPushButton *BtnNova() const { return FBtnNova; }
    QPushButton *BtnExcluir() const { return FBtnExcluir; }
    QPushButton *BtnSelecionar() const { return BtnOK(); }

    // Records the focused row as the current competence (options row and
    // "OperadoraCompetencia_ID"); with no row, says so. True when recorded.
    bool RegistrarEscolha();
    // Records the choice and closes with OK.
    void Selecionar();
    // Asks, then deletes the focused competence with its movements.
    void Excluir();
    // Opens the new-competence window; on OK the list is read again.
    void Nova();

    // The period word of the product put into a text ("%trimestre%").
    static QString ComPeriodo(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *BuildFiltro();
    void BuildGrid();
    // Reads every competence again and rebuilds the filter lists, keeping
    // the chosen operator and competence when they are still there.
    void Recarregar();
    void PreencherFiltros();
    void AplicarFiltro();
    void MostrarLinhas();
    void AtualizarBotoes();
    void FocarCompetencia(int operadoraCompetenciaId);
    void PeriodoAlterado();
    static int CompetenciaAtual();

    TMVFormClass FNovaCompetencia;
    QList<TCompetenciaAtual::TLinha> FLinhas;
    QList<TCompetenciaAtual::TLinha> FVisiveis;
    bool FExcluiuAtual = false;
    bool FFocouAoMostrar = false;
    bool FPreenchendo = false;

    QComboBox *FCbOperadora = nullptr;
    QComboBox *FCbTrimestre = nullptr;
    QButtonGroup *FGrupoPeriodo = nullptr;
    QTableWidget *FGrid = nullptr;
    QPushButton *FBtnNova = nullptr;
    QPushButton *FBtnExcluir = nullptr;
};
