#pragma once

#include "base/TMVfrmDialogWH.h"

#include <TQBFWBackupConfig.h>
#include <TQBFWBackupLib.h>

class QCheckBox;
class QLineEdit;
class QToolButton;

// "Configurações do Backup": the current operator's reminder (on or off and
// its interval), the start of the interval and the date it falls due, the
// default folder of the backups and when the last one was made. OK checks
// and saves the row.
class TQBFWFrmBackupConfig : public TMVfrmDialogWH
{
    Q_OBJECT

public:
    explicit TQBFWFrmBackupConfig(QWidget *parent = nullptr);

    // The dialog, modal; its result (MVWindows::mrOK once saved).
    static int MostrarBackupConfig(QWidget *parent);

    QCheckBox *CkAutomatico() const { return FCkAutomatico; }
    QLineEdit *EdDias() const { return FEdDias; }
    QLineEdit *EdDataBase() const { return FEdDataBase; }
    QLineEdit *EdDataPrevista() const { return FEdDataPrevista; }
    QLineEdit *EdPasta() const { return FEdPasta; }
    QToolButton *BtnPasta() const { return FBtnPasta; }
    QLineEdit *EdDataUltimo() const { return FEdDataUltimo; }
    QLineEdit *EdHoraUltimo() const { return FEdHoraUltimo; }

    // What OK does; true when the row was saved.
    bool Salvar();
    void SelecionarPasta();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Mostrar();
    void MostrarDatas();
    static QString Data(const QDate &date);

    TQBFWBackupLib FLib;
    TQBFWBackupConfig FConfig;
    QCheckBox *FCkAutomatico = nullptr;
    QLineEdit *FEdDias = nullptr;
    QLineEdit *FEdDataBase = nullptr;
    QLineEdit *FEdDataPrevista = nullptr;
    QLineEdit *FEdPasta = nullptr;
    QToolButton *FBtnPasta = nullptr;
    QLineEdit *FEdDataUltimo = nullptr;
    QLineEdit *FEdHoraUltimo = nullptr;
};
