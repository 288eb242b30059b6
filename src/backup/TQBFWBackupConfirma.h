#pragma once

#include "TQBFWOutcome.h"

#include <QString>

class TQBFWBackupLib;

// The reminder "Backup Automático" shown at exit, without its window: the
// text, the three choices and what OK does with each.
class TQBFWBackupConfirma
{
public:
    enum class TEscolha { FazerAgora, FazerDepois, NaoSolicitarMais };

    explicit TQBFWBackupConfirma(const TQBFWBackupLib &lib);

    // "O último Backup foi feito em <date> (<n> dia(s) atrás)."
    QString Mensagem() const;
    static QString Nota() { return QStringLiteral(" É extremamente aconselhável fazer um backup atualizado  "); }
    // The day count offered when "Fazer depois" is chosen.
    int DiasSugeridos() const;

    // OK with "Fazer depois": the count must be greater than zero; then the
    // next reminder is today + days.
    TQBFWOutcome FazerDepois(int dias) const;
    // OK with "Fazer agora", once the backup wizard ended with OK: the
    // interval moves on.
    void BackupFeito() const;
    // OK with "Não desejo mais...": the question, then (unless the answer is
    // No) the reminder is turned off.
    static QString PerguntaCancelar();
    static QString PerguntaCancelarTitulo() { return QStringLiteral("Cancelar Backup Automático"); }
    void CancelarAutomatico() const;

private:
    const TQBFWBackupLib &FLib;
};
