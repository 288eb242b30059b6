#pragma once

#include "TQBFWFrmBackupWizard.h"

class QLineEdit;
class QToolButton;

// "Restaurar Backup": a backup file is chosen on the first page and
// "Concl&uir" puts its contents in the place of the open database file. The
// open file stays as it was unless the whole backup could be restored.
class TQBFWFrmBackupRestaurar : public TQBFWFrmBackupWizard
{
    Q_OBJECT

public:
    explicit TQBFWFrmBackupRestaurar(QWidget *parent = nullptr);

    // The wizard, modal; its result (MVWindows::mrOK after a restore).
    // Given a file (a backup opened from the file manager), it starts chosen.
    static int MostrarRestaurarBackup(QWidget *parent, const QString &arquivo = QString());

    QLineEdit *EdArquivo() const { return FEdArquivo; }
    QToolButton *BtnProcurar() const { return FBtnProcurar; }
    // The open dialog on the configured backup folder.
    void Procurar();

protected:
    bool VerificarArquivo() override;
    bool ExecutarCopia(::IObserver *observer) override;

private:
    QLineEdit *FEdArquivo = nullptr;
    QToolButton *FBtnProcurar = nullptr;
};
