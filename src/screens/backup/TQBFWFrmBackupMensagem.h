#pragma once

#include "base/TMVfrmDialogWH.h"

#include <TQBFWBackupResultado.h>

class QLabel;
class QLineEdit;
class QPushButton;

// "Backup Concluído": the database file and the backup written, each with
// its size, a button that shows the backup in the file manager and one that
// would mail a small enough backup to the support.
class TQBFWFrmBackupMensagem : public TMVfrmDialogWH
{
    Q_OBJECT

public:
    TQBFWFrmBackupMensagem(const QString &arquivoOrigem, const QString &arquivoBackup, QWidget *parent = nullptr);

    QLineEdit *EdOrigem() const { return FEdOrigem; }
    QLineEdit *EdBackup() const { return FEdBackup; }
    QPushButton *BtnAbrirLocal() const { return FBtnAbrirLocal; }
    QPushButton *BtnEnviarSuporte() const { return FBtnEnviarSuporte; }
    QLabel *LblAviso() const { return FLblAviso; }

    void AbrirLocal();
    void EnviarSuporte();

private:
    TQBFWBackupResultado FResultado;
    QString FArquivoBackup;
    QLineEdit *FEdOrigem = nullptr;
    QLineEdit *FEdBackup = nullptr;
    QPushButton *FBtnAbrirLocal = nullptr;
    QPushButton *FBtnEnviarSuporte = nullptr;
    QLabel *FLblAviso = nullptr;
};
