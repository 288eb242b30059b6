#pragma once

#include "base/TMVfrmDialogWH.h"

#include <TQBFWBackupConfirma.h>
#include <TQBFWBackupLib.h>

class QLineEdit;
class QRadioButton;

// "Backup Automático": the reminder offered when leaving the program once
// the operator's backup is due. Make the backup now, be asked again in some
// days, or stop being asked. OK closes only when the choice was carried out.
class TQBFWFrmBackupConfirma : public TMVfrmDialogWH
{
    Q_OBJECT

public:
    explicit TQBFWFrmBackupConfirma(QWidget *parent = nullptr);

    // The reminder, modal; its result (MVWindows::mrOK or mrCancel).
    static int MostrarBackupConfirma(QWidget *parent);

    QRadioButton *RbFazerAgora() const { return FRbFazerAgora; }
    QRadioButton *RbFazerDepois() const { return FRbFazerDepois; }
    QRadioButton *RbNaoSolicitar() const { return FRbNaoSolicitar; }
    QLineEdit *EdDias() const { return FEdDias; }

    TQBFWBackupConfirma::TEscolha Escolha() const;
    // What OK does with the choice; true when the reminder closes as accepted.
    bool Executar();

private:
    void EscolhaAlterada();

    TQBFWBackupLib FLib;
    TQBFWBackupConfirma FConfirma;
    QRadioButton *FRbFazerAgora = nullptr;
    QRadioButton *FRbFazerDepois = nullptr;
    QRadioButton *FRbNaoSolicitar = nullptr;
    QLineEdit *FEdDias = nullptr;
};
