#pragma once

#include "base/TMVfrmDialogWH.h"

#include <engine/TValidaDadosRelatorio.h>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TValidaDadosModel;

// "Validar o Movimento": runs the movement validation of the current
// competence and lists what it found, errors (which block the RPS files) and
// warnings, with the detail of the current row under the grid.
//
// Manual mode (from the main window): "Validar" runs; the dialog closes with
// OK when nothing was found, otherwise the list stays. Automatic mode (from
// the generation screen): the run starts when the dialog first shows, and
// "Continuar >>" closes with OK only when no error was found ("Cancelar"
// otherwise); any other way of closing gives Cancel.
class TfrmValidaDados : public TMVfrmDialogWH
{
    Q_OBJECT

public:
    explicit TfrmValidaDados(QWidget *parent = nullptr);

    bool Automatico() const { return FAutomatico; }
    void SetAutomatico(bool value) { FAutomatico = value; }

    // Runs the validation and evaluates the outcome (true: the caller may go on).
    bool Validar();

    int Erros() const { return FErros; }
    int Avisos() const { return FAvisos; }
    int FErro() const { return FErroEstado; }
    // A run has ended (its outcome is on screen).
    bool Validou() const { return FValidou; }
    const TValidaDadosRelatorio &Relatorio() const { return FRelatorio; }
    int TotalMovimentos() const { return FTotalMovimentos; }

    QPushButton *BtnValidar() const { return BtnOK(); }
    QPushButton *BtnImprimir() const { return FBtnImprimir; }
    // "Fechar", "Cancelar" or "Continuar >>" as the state asks.
    QPushButton *BtnFechar() const { return BtnCancelar(); }
    QTableView *Grid() const { return FGrid; }
    TValidaDadosModel *Model() const { return FModel; }
    QPlainTextEdit *MemoDescricao() const { return FMemo; }
    QRadioButton *RbTudo() const { return FRbTudo; }
    QRadioButton *RbErros() const { return FRbErros; }
    QRadioButton *RbAvisos() const { return FRbAvisos; }
    QLabel *LblErros() const { return FLblErros; }
    QLabel *LblAvisos() const { return FLblAvisos; }

    void Imprimir();

    static QString Caption() { return QStringLiteral("Validar o Movimento"); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Fechar();
    void AplicarFiltro();
    void MostrarDescricao();
    void MostrarContadores();

    bool FAutomatico = false;
    bool FAtivado = false;
    bool FValidou = false;
    int FErros = 0;
    int FAvisos = 0;
    int FErroEstado = 0;
    int FTotalMovimentos = 0;
    TValidaDadosRelatorio FRelatorio;
    TValidaDadosModel *FModel = nullptr;
    QTableView *FGrid = nullptr;
    QPlainTextEdit *FMemo = nullptr;
    QRadioButton *FRbTudo = nullptr;
    QRadioButton *FRbErros = nullptr;
    QRadioButton *FRbAvisos = nullptr;
    QLabel *FLblErros = nullptr;
    QLabel *FLblAvisos = nullptr;
    QPushButton *FBtnImprimir = nullptr;
};
