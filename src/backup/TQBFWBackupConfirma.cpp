/*
 * Turns the reminder's choices into calls on TQBFWBackupLib, which holds the schedule. The class
 * keeps no state besides that reference, so lib must outlive it.
 */
#include "TQBFWBackupConfirma.h"

#include "MVFormat.h"
#include "TQBFWBackupLib.h"

TQBFWBackupConfirma::TQBFWBackupConfirma(const TQBFWBackupLib &lib) : FLib(lib) {}

QString TQBFWBackupConfirma::Mensagem() const
{
    const QDate ultimo = FLib.GetDataUltimoBackup();
    // Without a row or a DATASTART the date is invalid and the count is 0. The plural starts at 2:
    // 0 and 1 give "dia", 3 gives "dias".
    const qint64 dias = ultimo.isValid() ? ultimo.daysTo(FLib.Today()) : 0;
    const QString diasTexto = QString::number(dias) + (dias > 1 ? QStringLiteral(" dias") : QStringLiteral(" dia"));
    return QStringLiteral("O último Backup foi feito em %DATABACKUP% (%DIAS% atrás).")
        .replace(QStringLiteral("%DATABACKUP%"), MVFormat::FormatDate(ultimo))
        .replace(QStringLiteral("%DIAS%"), diasTexto);
}

int TQBFWBackupConfirma::DiasSugeridos() const
{
    return FLib.GetQtdDiasBackup();
}

TQBFWOutcome TQBFWBackupConfirma::FazerDepois(int dias) const
{
    if (dias <= 0)
        return TQBFWOutcome::Failure(QStringLiteral("Quantidade de Dias Inválido"),
                                     QStringLiteral("A quantidade de Dias deve ser maior que zero"));
    // Restarts the interval today: 3 days chosen on 10 May make 13 May the next planned date.
    FLib.SetQtdDiasBackup(dias);
    return TQBFWOutcome::Success();
}

void TQBFWBackupConfirma::BackupFeito() const
{
    FLib.AtualizarDataBase();
}

QString TQBFWBackupConfirma::PerguntaCancelar()
{
    return QStringLiteral("Você solicitou o cancelamento do Backup Automático.\r\n\r\nConfirma?");
}

void TQBFWBackupConfirma::CancelarAutomatico() const
{
    // Also clears the day count and both schedule dates.
    FLib.SetBackupAutomatico(false);
}
