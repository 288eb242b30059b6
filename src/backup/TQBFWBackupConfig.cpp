/*
 * Keeps one operator's backup settings in memory while they are edited, and moves them between the
 * BACKUPCONFIG table and FDados. Carregar fills FDados, the change handlers let the planned date
 * follow the base date and the day count, Verificar judges the result and Salvar writes it back.
 * Salvar does not call Verificar, so the caller has to check the outcome first.
 */
#include "TQBFWBackupConfig.h"

#include "MVFormat.h"
#include "MVString.h"
#include "TMVQuery.h"
#include "TQBFWBackupLib.h"

#include <QFileInfo>

namespace {

// A null column becomes an invalid QDate, which the rest of the class reads as no date.
QDate DateOf(const TMVQuery &query, const QString &field)
{
    const QVariant value = query.FieldByName(field);
    return value.isNull() ? QDate() : value.toDate();
}

} // namespace

// Keeps a reference, so lib must outlive this object.
TQBFWBackupConfig::TQBFWBackupConfig(const TQBFWBackupLib &lib) : FLib(lib) {}

void TQBFWBackupConfig::Carregar()
{
    FLib.GarantirRegistro();
    TMVQuery query(QStringLiteral("select BACKUPAUTOMATICO, DIASBACKUP, DATASTART, PASTA, DATAULTIMOBACKUP, "
                                  "HORAULTIMOBACKUP from BACKUPCONFIG where OPERADORAID = :pOperadoraID"),
                   FLib.Connection());
    query.ParamByName(QStringLiteral("pOperadoraID"), FLib.GetOperadoraID());
    query.Open();
    // Reset before the early return, so that a second load without a row leaves the defaults and
    // not the values of the first.
    FDados = TQBFWBackupConfigDados();
    if (query.Eof())
        return;
    FDados.BackupAutomatico = MVString::ToBoolean(query.AsString(QStringLiteral("BACKUPAUTOMATICO")));
    FDados.DiasBackup = query.AsInteger(QStringLiteral("DIASBACKUP"));
    FDados.DataStart = DateOf(query, QStringLiteral("DATASTART"));
    FDados.Pasta = query.AsString(QStringLiteral("PASTA"));
    FDados.DataUltimoBackup = DateOf(query, QStringLiteral("DATAULTIMOBACKUP"));
    FDados.HoraUltimoBackup = query.AsString(QStringLiteral("HORAULTIMOBACKUP"));
    query.Close();
    // GetDataPrevista reads DATASTART from the table again; with DIASBACKUP 0 the result is
    // DATASTART itself.
    FDados.DataPrevista = FLib.GetDataPrevista(FDados.DiasBackup);
}

bool TQBFWBackupConfig::TeclaAceita(QChar key)
{
    return key.isDigit() || key == QChar(8) || key == QChar(9);
}

void TQBFWBackupConfig::DiasAlterados(const QString &texto)
{
    if (texto.trimmed().isEmpty()) {
        FDados.DiasBackup = 0;
        return;
    }
    // toInt gives 0 for text that is not a number or overflows int, and Verificar refuses 0 while
    // the reminder is on.
    FDados.DiasBackup = texto.trimmed().toInt();
    RecalcularPrevista();
}

void TQBFWBackupConfig::DataBaseAlterada(const QDate &dataStart)
{
    FDados.DataStart = dataStart;
    RecalcularPrevista();
}

// With the reminder off or no base date, DataPrevista is left as it was. Otherwise 1 March plus 7
// days gives 8 March.
void TQBFWBackupConfig::RecalcularPrevista()
{
    if (FDados.BackupAutomatico && FDados.DataStart.isValid())
        FDados.DataPrevista = FDados.DataStart.addDays(FDados.DiasBackup);
}

void TQBFWBackupConfig::AlterarAutomatico(bool ligado)
{
    // Set first, because RecalcularPrevista tests this flag.
    FDados.BackupAutomatico = ligado;
    if (ligado) {
        FDados.DataStart = FLib.Today();
        RecalcularPrevista();
        return;
    }
    FDados.DiasBackup = 0;
    FDados.DataStart = QDate();
    FDados.DataPrevista = QDate();
}

TQBFWOutcome TQBFWBackupConfig::Verificar() const
{
    if (FDados.BackupAutomatico && FDados.DiasBackup <= 0)
        return TQBFWOutcome::Failure(QStringLiteral("Quantidade de Dias Inválido"),
                                     QStringLiteral("A quantidade de Dias deve ser maior que zero"));
    // The folder must exist even when the reminder is off.
    if (FDados.Pasta.trimmed().isEmpty() || !QFileInfo(FDados.Pasta).isDir())
        return TQBFWOutcome::Failure(QStringLiteral("Pasta Inválida"),
                                     QStringLiteral("O Local da pasta indicada não existe.\r\n\r\nPasta: ")
                                         + FDados.Pasta);
    // The planned day itself still passes: 8 March is accepted on 8 March and refused on 9 March.
    // An invalid DataPrevista sorts before valid dates, so it is refused here too.
    if (FDados.BackupAutomatico && FDados.DataPrevista < FLib.Today())
        return TQBFWOutcome::Failure(QStringLiteral("A Data Prevista inferior a data atual"),
                                     QStringLiteral("A Data Prevista (") + MVFormat::FormatDate(FDados.DataPrevista)
                                         + QStringLiteral(") é menor que a data atual (")
                                         + MVFormat::FormatDate(FLib.Today())
                                         + QStringLiteral(").\r\nAltere a Data Base ou a quantidade de dias."));
    return TQBFWOutcome::Success();
}

void TQBFWBackupConfig::Salvar() const
{
    // An update on a missing row would change nothing, so the row is made sure of first.
    FLib.GarantirRegistro();
    TMVQuery update(QStringLiteral("update BACKUPCONFIG set BACKUPAUTOMATICO = :pAutomatico, DIASBACKUP = :pDias, "
                                   "DATASTART = :pStart, DATAPREVISTA = :pPrevista, PASTA = :pPasta "
                                   "where OPERADORAID = :pOperadoraID"),
                    FLib.Connection());
    update.ParamByName(QStringLiteral("pAutomatico"),
                       FDados.BackupAutomatico ? QStringLiteral("S") : QStringLiteral("N"));
    update.ParamByName(QStringLiteral("pDias"), FDados.DiasBackup);
    update.ParamByName(QStringLiteral("pStart"), FDados.DataStart);
    update.ParamByName(QStringLiteral("pPrevista"), FDados.DataPrevista);
    update.ParamByName(QStringLiteral("pPasta"), FDados.Pasta);
    update.ParamByName(QStringLiteral("pOperadoraID"), FLib.GetOperadoraID());
    update.Execute();
}
