#pragma once

#include "TQBFWFrmBackupWizard.h"

class QLineEdit;
class QToolButton;

// "Fazer Backup": the backup file is named on the first page (the configured
// folder and a name made of the operator, date and time are proposed) and
// "Concl&uir" compresses the open database file into it. The folder, date
// and time of the backup are then recorded for the operator.
class TQBFWFrmBackupFazer : public TQBFWFrmBackupWizard
{
    Q_OBJECT

public:
    explicit TQBFWFrmBackupFazer(QWidget *parent = nullptr);

    // The wizard and, after a backup, the window "Backup Concluído" when
    // asked for: 1 when a backup was made, 2 otherwise.
    static int MostrarGerarBackup(QWidget *parent, bool mostrarResultado = true);

    QLineEdit *EdArquivo() const { return FEdArquivo; }
    QToolButton *BtnProcurar() const { return FBtnProcurar; }
    // The save dialog on the field's folder and name.
    void Procurar();
    // The database file copied and the backup written (after a success).
    QString ArquivoOrigem() const;
    QString ArquivoBackup() const { return FArquivoBackup; }

protected:
    bool VerificarArquivo() override;
    bool ExecutarCopia(::IObserver *observer) override;

private:
    QLineEdit *FEdArquivo = nullptr;
    QToolButton *FBtnProcurar = nullptr;
    QString FArquivoBackup;
};
