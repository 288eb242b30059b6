/*
 * Reads and writes the current operator's row of BACKUPCONFIG, looking up the operator, the
 * connection and the time when they are needed. A schedule is a start date, a number of days and a
 * planned date: SetQtdDiasBackup restarts it today, AtualizarDataBase moves it one interval on,
 * and VerificarDTBackupAutomatico compares the planned date with today. SalvarDadosBackup records
 * a finished backup without touching that schedule. SetQtdDiasBackup and SetBackupAutomatico do
 * not insert a row, so on a missing one they change nothing unless GarantirRegistro ran before.
 */
#include "TQBFWBackupLib.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVFormat.h"
#include "MVString.h"
#include "TMVApplication.h"
#include "TMVQuery.h"
#include "TQBFWAppFolder.h"
#include "TQBFWAppInfo.h"

#include <QDir>

namespace {

// Appended to the statements, hence the leading space; a statement using it must bind
// pOperadoraID. Without it an update would reach the rows of other operators.
const QString WhereOperator = QStringLiteral(" where OPERADORAID = :pOperadoraID");

QDate DateOf(const TMVQuery &query, const QString &field)
{
    const QVariant value = query.FieldByName(field);
    return value.isNull() ? QDate() : value.toDate();
}

} // namespace

TQBFWBackupLib::TQBFWBackupLib(const QSqlDatabase &db, TClock clock) : FDb(db), FClock(std::move(clock)) {}

QSqlDatabase TQBFWBackupLib::Connection() const
{
    return MVData::Resolve(FDb);
}

QDateTime TQBFWBackupLib::Now() const
{
    // An empty FClock means the system clock; a given one also decides what Today returns.
    return FClock ? FClock() : QDateTime::currentDateTime();
}

QString TQBFWBackupLib::GetOperadoraID() const
{
    return TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID"));
}

bool TQBFWBackupLib::VerificarDTBackupAutomatico() const
{
    try {
        TMVQuery query(QStringLiteral("select BACKUPAUTOMATICO, DATAPREVISTA from BACKUPCONFIG") + WhereOperator, Connection());
        query.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
        query.Open();
        if (query.Eof() || !MVString::ToBoolean(query.AsString(QStringLiteral("BACKUPAUTOMATICO"))))
            return false;
        const QDate prevista = DateOf(query, QStringLiteral("DATAPREVISTA"));
        // A planned date of 8 March is due from 8 March on, not yet on 7 March.
        return !prevista.isValid() || Today() >= prevista;
    } catch (const EMVException &error) {
        throw EMVDatabaseError(QStringLiteral("Ocorreu um erro ao tentar acessar a tabela BackupConfig.\r\n\r\n")
                               + error.message());
    }
}

// Can be called repeatedly: an existing row is left untouched.
void TQBFWBackupLib::GarantirRegistro() const
{
    TMVQuery exists(QStringLiteral("select OPERADORAID from BACKUPCONFIG") + WhereOperator, Connection());
    exists.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    exists.Open();
    if (!exists.Eof())
        return;
    exists.Close();
    TMVQuery insert(QStringLiteral("insert into BACKUPCONFIG (OPERADORAID) values (:pOperadoraID)"), Connection());
    insert.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    insert.Execute();
}

bool TQBFWBackupLib::SalvarDadosBackup(const QString &Pasta) const
{
    GarantirRegistro();
    TMVQuery update(QStringLiteral("update BACKUPCONFIG set PASTA = :pPasta, DATAULTIMOBACKUP = :pData, "
                                   "HORAULTIMOBACKUP = :pHora")
                        + WhereOperator,
                    Connection());
    // One reading of the clock serves both columns, so a backup saved around midnight cannot pair
    // the date of one day with the time of the next. 14:05:09 is stored as 140509.
    const QDateTime now = Now();
    update.ParamByName(QStringLiteral("pPasta"), Pasta);
    update.ParamByName(QStringLiteral("pData"), now.date());
    update.ParamByName(QStringLiteral("pHora"), now.time().toString(QStringLiteral("HHmmss")));
    update.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    update.Execute();
    return true;
}

QDate TQBFWBackupLib::GetDataPrevista(int qtdDias) const
{
    TMVQuery query(QStringLiteral("select DATASTART from BACKUPCONFIG") + WhereOperator, Connection());
    query.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    query.Open();
    if (query.Eof())
        return {};
    const QDate start = DateOf(query, QStringLiteral("DATASTART"));
    // A null DATASTART gives an invalid date whatever qtdDias is. Otherwise 1 March with 7 gives 8
    // March, and with 0 it stays 1 March.
    return qtdDias > 0 ? start.addDays(qtdDias) : start;
}

QDate TQBFWBackupLib::GetDataUltimoBackup() const
{
    return GetDataPrevista(0);
}

int TQBFWBackupLib::GetQtdDiasBackup() const
{
    TMVQuery query(QStringLiteral("select DIASBACKUP from BACKUPCONFIG") + WhereOperator, Connection());
    query.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    query.Open();
    return query.Eof() ? 0 : query.AsInteger(QStringLiteral("DIASBACKUP"));
}

// Both dates are rewritten together with the count, so the interval runs from today and the
// earlier start is lost. The reminder flag is left as it is.
void TQBFWBackupLib::SetQtdDiasBackup(int qtdDias) const
{
    TMVQuery update(QStringLiteral("update BACKUPCONFIG set DIASBACKUP = :pDias, DATASTART = :pStart, "
                                   "DATAPREVISTA = :pPrevista")
                        + WhereOperator,
                    Connection());
    update.ParamByName(QStringLiteral("pDias"), qtdDias);
    update.ParamByName(QStringLiteral("pStart"), Today());
    update.ParamByName(QStringLiteral("pPrevista"), Today().addDays(qtdDias));
    update.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    update.Execute();
}

void TQBFWBackupLib::SetBackupAutomatico(bool BackupAutomatico) const
{
    // Turning it on changes the flag alone and keeps the stored days and dates. Turning it off
    // clears them, so turning it straight back on leaves no planned date, which
    // VerificarDTBackupAutomatico treats as due.
    const QString sql = BackupAutomatico
                            ? QStringLiteral("update BACKUPCONFIG set BACKUPAUTOMATICO = 'S'")
                            : QStringLiteral("update BACKUPCONFIG set BACKUPAUTOMATICO = 'N', DIASBACKUP = 0, "
                                             "DATASTART = null, DATAPREVISTA = null");
    TMVQuery update(sql + WhereOperator, Connection());
    update.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    update.Execute();
}

void TQBFWBackupLib::AtualizarDataBase() const
{
    TMVQuery query(QStringLiteral("select DIASBACKUP, DATAPREVISTA from BACKUPCONFIG") + WhereOperator, Connection());
    query.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    query.Open();
    if (query.Eof())
        return;
    // The new start is the old planned date, not the day of the backup. With 8 March planned and 7
    // days, a backup made on 10 March gives the start 8 March and the next date 15 March.
    const QDate prevista = DateOf(query, QStringLiteral("DATAPREVISTA"));
    const int dias = query.AsInteger(QStringLiteral("DIASBACKUP"));
    query.Close();
    TMVQuery update(QStringLiteral("update BACKUPCONFIG set DATASTART = :pStart, DATAPREVISTA = :pPrevista")
                        + WhereOperator,
                    Connection());
    update.ParamByName(QStringLiteral("pStart"), prevista);
    update.ParamByName(QStringLiteral("pPrevista"), prevista.isValid() ? prevista.addDays(dias) : QDate());
    update.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    update.Execute();
}

QString TQBFWBackupLib::GetPasta() const
{
    TMVQuery query(QStringLiteral("select PASTA from BACKUPCONFIG") + WhereOperator, Connection());
    query.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    query.Open();
    return query.Eof() ? QString() : query.AsString(QStringLiteral("PASTA"));
}

QString TQBFWBackupLib::GetNomeArquivoBackup() const
{
    const QDateTime now = Now();
    const QString date = MVFormat::FormatDate(now.date()).remove(MVFormat::DateSeparator);
    // left(4) keeps hours and minutes: 14:05 becomes 1405. Two names built for one operator within
    // the same minute are equal.
    const QString time = MVFormat::FormatTime(now.time()).remove(MVFormat::TimeSeparator).left(4);
    return GetOperadoraID() + QLatin1Char('_') + date + QLatin1Char('_') + time + QLatin1Char('.')
           + TQBFWAppInfo().DBInfo().BKDefaultExtension;
}

QString TQBFWBackupLib::GetFilterBKDialog() const
{
    return TQBFWAppInfo().GetFilterBKDialog();
}

QString TQBFWBackupLib::GetFilterBKDefault() const
{
    return TQBFWAppInfo().GetFilterBKDefault();
}

// Has to run before GarantirRegistro, whose insert would fill the table with a bare row and keep
// these defaults from being stored.
bool TQBFWBackupLib::UpdateBackupConfigDadosDefault() const
{
    TMVQuery any(QStringLiteral("select first 1 OPERADORAID from BACKUPCONFIG"), Connection());
    any.Open();
    if (!any.Eof())
        return false;
    any.Close();
    TMVQuery insert(QStringLiteral("insert into BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP, DATASTART, "
                                   "DATAPREVISTA, PASTA) values (:pOperadoraID, 'S', 7, :pStart, :pPrevista, :pPasta)"),
                    Connection());
    insert.ParamByName(QStringLiteral("pOperadoraID"), GetOperadoraID());
    insert.ParamByName(QStringLiteral("pStart"), Today());
    // Must agree with the 7 written as DIASBACKUP in the statement above.
    insert.ParamByName(QStringLiteral("pPrevista"), Today().addDays(7));
    insert.ParamByName(QStringLiteral("pPasta"), QDir(TQBFWAppFolder::Path()).absolutePath() + QLatin1Char('/'));
    insert.Execute();
    return true;
}
