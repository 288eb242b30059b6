#pragma once

#include "TQBFWOutcome.h"

#include <QDate>
#include <QString>

class TQBFWBackupLib;

// The values the dialog "Configurações do Backup" edits: one BACKUPCONFIG row.
struct TQBFWBackupConfigDados
{
    bool BackupAutomatico = false;
    int DiasBackup = 0;
    QDate DataStart;
    QDate DataPrevista;
    QString Pasta;
    QDate DataUltimoBackup;
    QString HoraUltimoBackup;
};

// The dialog's rules without its window: loading the current operator's row
// (inserted when missing), how the fields follow each other, the checks of
// OK and the save.
class TQBFWBackupConfig
{
public:
    explicit TQBFWBackupConfig(const TQBFWBackupLib &lib);

    // Reads the row; DataPrevista is recomputed from the stored DataStart.
    void Carregar();
    TQBFWBackupConfigDados &Dados() { return FDados; }
    const TQBFWBackupConfigDados &Dados() const { return FDados; }

    // The day count takes digits, backspace and tab only.
    static bool TeclaAceita(QChar key);
    // The day count's text changed: an empty text becomes 0; otherwise, with
    // the reminder on, DataPrevista := DataStart + days.
    void DiasAlterados(const QString &texto);
    // "Data Base" changed: the same rule.
    void DataBaseAlterada(const QDate &dataStart);
    // On: DataStart := today. Off: no days, no dates.
    void AlterarAutomatico(bool ligado);

    TQBFWOutcome Verificar() const;
    void Salvar() const;

private:
    void RecalcularPrevista();

    const TQBFWBackupLib &FLib;
    TQBFWBackupConfigDados FDados;
};
