#pragma once

#include "TQBFWOutcome.h"

#include <QString>

class TQBFWBackupLib;

// The checks behind "Próximo" of the backup and restore wizards, and the
// name the backup wizard proposes. The windows show the returned outcome.
class TQBFWBackupFileChecks
{
public:
    TQBFWBackupFileChecks() = delete;

    // The configured folder (or the application folder when none) with its
    // trailing delimiter, followed by GetNomeArquivoBackup.
    static QString NomeInicialBackup(const TQBFWBackupLib &lib);
    // The file a backup is to be written to: folder given and existing, a
    // valid file name, extension ".rpsk" (letter case ignored).
    static TQBFWOutcome VerificarArquivoBackup(const QString &fileName);
    // The backup to restore: given, with a backup extension, existing.
    static TQBFWOutcome VerificarArquivoRestaurar(const QString &fileName);
    // Characters no file name may carry here or on the other platforms the
    // backups travel to.
    static bool NomeArquivoValido(const QString &name);
};
