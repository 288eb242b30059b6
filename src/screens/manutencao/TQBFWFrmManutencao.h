#pragma once

#include "base/TMVfrmDialogWH.h"

#include <TQBFWManutencao.h>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Manutenção de Banco de Dados": compacts or repairs a database file (the
// open one by default) with the engine's utilities, following the work in
// a memo. The open file is closed for the work, after the user agreed, and
// opened again. Closes as accepted when the work ended without errors.
class TQBFWFrmManutencao : public TMVfrmDialogWH
{
    Q_OBJECT

public:
    explicit TQBFWFrmManutencao(const QString &databaseName, QWidget *parent = nullptr);

    QLineEdit *EdNomeBanco() const { return FEdNomeBanco; }
    QRadioButton *RbCompactar() const { return FRbCompactar; }
    QRadioButton *RbReparar() const { return FRbReparar; }
    QPlainTextEdit *Memo() const { return FMemo; }
    QToolButton *BtnProcurar() const { return FBtnProcurar; }
    // Shows everything the utilities printed in the memo, or the summary again.
    QPushButton *BtnRegistro() const { return FBtnRegistro; }

    TQBFWManutencao::TOperacao Operacao() const;
    // What OK does; true when the screen closes as accepted.
    bool Executar();
    void Procurar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Adicionar(const QStringList &lines);
    void AlternarRegistro();

    QLineEdit *FEdNomeBanco = nullptr;
    QToolButton *FBtnProcurar = nullptr;
    QRadioButton *FRbCompactar = nullptr;
    QRadioButton *FRbReparar = nullptr;
    QPlainTextEdit *FMemo = nullptr;
    QProgressBar *FProgresso = nullptr;
    QPushButton *FBtnRegistro = nullptr;
    QString FResumo;
    QStringList FRegistro;
    bool FMostrandoRegistro = false;
    bool FIniciado = false;
};
