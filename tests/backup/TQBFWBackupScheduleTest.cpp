/*
 * Runs the backup schedule, its reminder and its configuration dialog against a database created
 * for each test. The fixture makes the file and two operators, PutRow sets a starting state, the
 * library or a dialog object acts on it, and Row reads the stored result back through separate
 * SQL. The current operator and the connection live in process-wide singletons, so SetUp has to
 * set them and TearDown has to release them. Dates are expected relative to the injected clock,
 * not to the day on which the test runs.
 */
#include "EMVException.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TMVFWFBEngine.h"
#include "TMVQuery.h"
#include "TQBFWAppFolder.h"
#include "TQBFWBackupConfig.h"
#include "TQBFWBackupConfirma.h"
#include "TQBFWBackupLib.h"
#include "TQBFWMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The backup schedule of BACKUPCONFIG on a real working file, with the clock
// fixed at 14/12/2026 14:05:33 and "123456" as the current operator.
namespace {

// Asks for the connection at each use instead of keeping it, because it is closed after each test
// and one test closes it on purpose.
QSqlDatabase DefaultDb()
{
    return TMVFWDBConnection::GetInstance().GetConnection();
}

const QDate Today(2026, 12, 14);

// A copy of one BACKUPCONFIG row. Null dates become invalid QDates, while Dias stays a QVariant so
// that a null interval can be told from a stored 0.
struct TRow
{
    bool Exists = false;
    QString Automatico;
    QVariant Dias;
    QDate Start;
    QDate Prevista;
    QString Pasta;
    QDate Ultimo;
    QString Hora;
};

// gtest builds a new fixture for each test, so each one has its own folder and database file and
// no rows carry over.
class TQBFWBackupScheduleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        // Must come before NovoArquivo, so that the application works inside the temporary folder.
        // The default backup folder checked below is this one as well.
        qputenv(TQBFWAppFolder::HomeVariable, QFile::encodeName(FHome.path()));
        TMVApplication::GetInstance().SetProductKey(QStringLiteral("lumo"));
        TMVApplication::GetInstance().SetProductName(QStringLiteral("LUMO"));
        const TQBFWOutcome created = TQBFWMain().NovoArquivo(QDir(FHome.path()).filePath(QStringLiteral("b.rpsd")));
        ASSERT_TRUE(created.Ok) << created.Message.toStdString();
        // The first operator is the current one; the second lets tests switch to an operator
        // without a BACKUPCONFIG row.
        for (const char *id : {"123456", "654321"}) {
            TMVQuery insert(QStringLiteral("insert into OPERADORA (OPERADORA_ID, CNPJ, NOME) values (:pId, "
                                           "'11222333000181', 'Operadora')"),
                            DefaultDb());
            insert.ParamByName(QStringLiteral("pId"), QString::fromLatin1(id));
            insert.Execute();
        }
        SetOperator(QStringLiteral("123456"));
    }

    // Runs before FHome is destroyed, so the database is disconnected before its folder is
    // deleted. The engine folder and the environment variable outlive the fixture and are reset
    // here for the next test.
    void TearDown() override
    {
        TMVFWDBConnection::GetInstance().Disconnect();
        TMVFWFBEngine::SetFolder(QString());
        qunsetenv(TQBFWAppFolder::HomeVariable);
    }

    // The operator is global to the application, so a switch also affects library objects created
    // earlier. SetUp puts the first operator back for the next test.
    static void SetOperator(const QString &id) { TMVApplication::GetInstance().SetVar(QStringLiteral("Operadora_ID"), id); }

    // The clock captures the day by value, because the reference parameter is gone once Lib
    // returns. Another day moves the library's "now" without touching the stored rows.
    TQBFWBackupLib Lib(const QDate &day = Today) const
    {
        return TQBFWBackupLib(QSqlDatabase(), [day] { return QDateTime(day, QTime(14, 5, 33)); });
    }

    // Reads the table directly instead of through the library, so an error in the library's own
    // getters cannot hide a wrong stored value. Without a row, Exists stays false.
    static TRow Row(const QString &id = QStringLiteral("123456"))
    {
        TMVQuery query(QStringLiteral("select * from BACKUPCONFIG where OPERADORAID = :pId"), DefaultDb());
        query.ParamByName(QStringLiteral("pId"), id);
        query.Open();
        TRow row;
        if (query.Eof())
            return row;
        const auto date = [&](const char *field) {
            const QVariant v = query.FieldByName(QString::fromLatin1(field));
            return v.isNull() ? QDate() : v.toDate();
        };
        row.Exists = true;
        row.Automatico = query.AsString(QStringLiteral("BACKUPAUTOMATICO"));
        row.Dias = query.FieldByName(QStringLiteral("DIASBACKUP"));
        row.Start = date("DATASTART");
        row.Prevista = date("DATAPREVISTA");
        row.Pasta = query.AsString(QStringLiteral("PASTA"));
        row.Ultimo = date("DATAULTIMOBACKUP");
        row.Hora = query.AsString(QStringLiteral("HORAULTIMOBACKUP"));
        return row;
    }

    // Writes for operator 123456 whoever is current, and leaves the date and time of the last
    // backup null; the checks on the last backup depend on that.
    static void PutRow(const QString &automatico, int dias, const QDate &start, const QDate &prevista)
    {
        TMVQuery insert(QStringLiteral("insert into BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP, "
                                       "DATASTART, DATAPREVISTA, PASTA) values ('123456', :pAuto, :pDias, :pStart, "
                                       ":pPrevista, '/tmp/')"),
                        DefaultDb());
        insert.ParamByName(QStringLiteral("pAuto"), automatico);
        insert.ParamByName(QStringLiteral("pDias"), dias);
        insert.ParamByName(QStringLiteral("pStart"), start);
        insert.ParamByName(QStringLiteral("pPrevista"), prevista);
        insert.Execute();
    }

    // Deletes the rows of all operators, so the table is really empty afterwards.
    static void ClearRows() { TMVQuery(QStringLiteral("delete from BACKUPCONFIG"), DefaultDb()).Execute(); }

    QTemporaryDir FHome;
};

// A new file gets its first row, due 7 days later; any existing row, even of
// another operator, keeps the default from being inserted.
TEST_F(TQBFWBackupScheduleTest, TheDefaultRowGoesOnlyIntoAnEmptyTable)
{
    EXPECT_TRUE(Lib().UpdateBackupConfigDadosDefault());
    const TRow row = Row();
    EXPECT_EQ(row.Automatico, QStringLiteral("S"));
    EXPECT_EQ(row.Dias.toInt(), 7);
    EXPECT_EQ(row.Start, Today);
    EXPECT_EQ(row.Prevista, Today.addDays(7));
    EXPECT_EQ(row.Pasta, QDir(FHome.path()).absolutePath() + QStringLiteral("/"));
    // The due day itself counts: with 7 days from 14/12 the reminder is off on 14/12 and on 20/12,
    // and due on 21/12.
    EXPECT_FALSE(Lib().VerificarDTBackupAutomatico());
    EXPECT_FALSE(Lib(Today.addDays(6)).VerificarDTBackupAutomatico());
    EXPECT_TRUE(Lib(Today.addDays(7)).VerificarDTBackupAutomatico());

    // The row of 123456 is still there, so the call for the second operator has to return false
    // and insert nothing.
    SetOperator(QStringLiteral("654321"));
    EXPECT_FALSE(Lib().UpdateBackupConfigDadosDefault());
    EXPECT_FALSE(Row(QStringLiteral("654321")).Exists);
}

TEST_F(TQBFWBackupScheduleTest, TheReminderIsDueFromItsDateWhileItIsOn)
{
    struct TCase
    {
        const char *Automatico;
        QDate Prevista;
        bool Due;
    };
    // Due means switched on and a date of today or earlier. A lower-case "s" counts as on, "X"
    // does not, and a missing date counts as due.
    const TCase cases[] = {
        {"S", Today, true},         {"S", Today.addDays(1), false}, {"S", Today.addDays(-3), true},
        {"N", Today.addDays(-3), false}, {"s", Today, true},
        {"X", Today, false},        {"S", QDate(), true},
    };
    EXPECT_FALSE(Lib().VerificarDTBackupAutomatico()) << "no row";
    for (const TCase &tc : cases) {
        SCOPED_TRACE(std::string(tc.Automatico) + " " + tc.Prevista.toString().toStdString());
        // Leaves the new row as the single one, so that a row from the previous case cannot decide
        // the result.
        ClearRows();
        PutRow(QString::fromLatin1(tc.Automatico), 7, Today.addDays(-7), tc.Prevista);
        EXPECT_EQ(Lib().VerificarDTBackupAutomatico(), tc.Due);
    }
}

TEST_F(TQBFWBackupScheduleTest, ADatabaseErrorNamesTheTable)
{
    // Closing the connection is what provokes the error. TearDown then disconnects a second time,
    // so Disconnect has to accept a connection that is already closed.
    TMVFWDBConnection::GetInstance().Disconnect();
    try {
        Lib().VerificarDTBackupAutomatico();
        // Reached when nothing was thrown; without it the test would pass silently.
        ADD_FAILURE() << "no error";
    } catch (const EMVDatabaseError &error) {
        // Compares just the beginning, since the text after the blank line depends on the
        // underlying error.
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("Ocorreu um erro ao tentar acessar a tabela BackupConfig.\r\n\r\n")))
            << error.message().toStdString();
    }
}

TEST_F(TQBFWBackupScheduleTest, TheIntervalMovesAsTheOperationsSay)
{
    const TQBFWBackupLib lib = Lib();
    // Without a row the getters return an invalid date, 0 and an empty string instead of failing.
    EXPECT_FALSE(lib.GetDataPrevista(5).isValid());
    EXPECT_EQ(lib.GetQtdDiasBackup(), 0);
    EXPECT_EQ(lib.GetPasta(), QString());

    PutRow(QStringLiteral("S"), 7, QDate(2026, 12, 1), QDate(2026, 12, 8));
    // The days are added to the stored start: 1/12 plus 5 gives 6/12. Zero or a negative number
    // returns the start unchanged.
    EXPECT_EQ(lib.GetDataPrevista(5), QDate(2026, 12, 6));
    EXPECT_EQ(lib.GetDataPrevista(0), QDate(2026, 12, 1));
    EXPECT_EQ(lib.GetDataPrevista(-2), QDate(2026, 12, 1));
    // PutRow stored no last backup, so the date returned here is the start of the interval.
    EXPECT_EQ(lib.GetDataUltimoBackup(), QDate(2026, 12, 1));

    // Moves the schedule on by one interval of 7 days, from 1/12 to 8/12 and from 8/12 to 15/12.
    // The new start is not the clock's 14/12.
    lib.AtualizarDataBase();
    EXPECT_EQ(Row().Start, QDate(2026, 12, 8));
    EXPECT_EQ(Row().Prevista, QDate(2026, 12, 15));

    // A new interval, in contrast, restarts from the clock's day: 14/12 plus 10 gives 24/12.
    lib.SetQtdDiasBackup(10);
    EXPECT_EQ(Row().Dias.toInt(), 10);
    EXPECT_EQ(Row().Start, Today);
    EXPECT_EQ(Row().Prevista, Today.addDays(10));

    lib.SalvarDadosBackup(QStringLiteral("/backups/"));
    const TRow saved = Row();
    EXPECT_EQ(saved.Pasta, QStringLiteral("/backups/"));
    EXPECT_EQ(saved.Ultimo, Today);
    // The time is stored as six digits without separators, 14:05:33 as 140533.
    EXPECT_EQ(saved.Hora, QStringLiteral("140533"));
    EXPECT_EQ(saved.Start, Today) << "a backup from the menu does not move the interval";

    // Switching off also sets the days to 0 and clears both dates, so the old interval cannot be
    // recovered from the row.
    lib.SetBackupAutomatico(false);
    const TRow off = Row();
    EXPECT_EQ(off.Automatico, QStringLiteral("N"));
    EXPECT_EQ(off.Dias.toInt(), 0);
    EXPECT_FALSE(off.Start.isValid());
    EXPECT_FALSE(off.Prevista.isValid());
    lib.SetBackupAutomatico(true);
    EXPECT_EQ(Row().Automatico, QStringLiteral("S"));
}

TEST_F(TQBFWBackupScheduleTest, ABackupRecordIsInsertedWhenTheOperatorHasNoRow)
{
    SetOperator(QStringLiteral("654321"));
    // With no row to update, saving has to insert one. It fills the folder and the time but leaves
    // the interval null, which differs from the 0 stored when the schedule is switched off.
    EXPECT_TRUE(Lib().SalvarDadosBackup(QStringLiteral("/copias/")));
    const TRow row = Row(QStringLiteral("654321"));
    EXPECT_TRUE(row.Exists);
    EXPECT_EQ(row.Pasta, QStringLiteral("/copias/"));
    EXPECT_EQ(row.Hora, QStringLiteral("140533"));
    EXPECT_TRUE(row.Dias.isNull());
}

TEST_F(TQBFWBackupScheduleTest, TheBackupFileNameAndFilters)
{
    // The name joins the operator, the date as day, month and year, and the time in hours and
    // minutes; the seconds of the clock are left out.
    EXPECT_EQ(Lib().GetNomeArquivoBackup(), QStringLiteral("123456_14122026_1405.rpsk"));
    // The visible part is the product name set in SetUp, and the pattern follows the bar.
    EXPECT_EQ(Lib().GetFilterBKDefault(), QStringLiteral("LUMO (*.rpsk)|*.rpsk"));
    EXPECT_EQ(Lib().GetFilterBKDialog(), QStringLiteral("LUMO rpsk|*.rpsk"));
}

TEST_F(TQBFWBackupScheduleTest, TheReminderChoices)
{
    PutRow(QStringLiteral("S"), 7, Today.addDays(-7), Today);
    const TQBFWBackupLib lib = Lib();
    const TQBFWBackupConfirma reminder(lib);
    // No last backup is stored, so the message counts from the start, 7/12, to the clock's 14/12.
    EXPECT_EQ(reminder.Mensagem(), QStringLiteral("O último Backup foi feito em 07/12/2026 (7 dias atrás)."));
    // With the clock at 8/12 the difference is one day, which needs the singular "dia".
    EXPECT_EQ(TQBFWBackupConfirma(Lib(Today.addDays(-6))).Mensagem(),
              QStringLiteral("O último Backup foi feito em 07/12/2026 (1 dia atrás)."));
    EXPECT_EQ(reminder.DiasSugeridos(), 7);

    // Postponing by zero days is refused, and the unchanged due date below shows that nothing was
    // written.
    const TQBFWOutcome zero = reminder.FazerDepois(0);
    EXPECT_FALSE(zero.Ok);
    EXPECT_EQ(zero.Title, QStringLiteral("Quantidade de Dias Inválido"));
    EXPECT_EQ(zero.Message, QStringLiteral("A quantidade de Dias deve ser maior que zero"));
    EXPECT_EQ(Row().Prevista, Today);

    // A backup made from the reminder starts a new interval, unlike one saved through
    // SalvarDadosBackup alone: the start becomes 14/12 and the due date 21/12.
    reminder.BackupFeito();
    EXPECT_EQ(Row().Start, Today);
    EXPECT_EQ(Row().Prevista, Today.addDays(7));

    // Postponing by 3 days brings the due date to 17/12, so the reminder is quiet again on the
    // 14th.
    EXPECT_TRUE(reminder.FazerDepois(3).Ok);
    EXPECT_EQ(Row().Prevista, Today.addDays(3));
    EXPECT_FALSE(lib.VerificarDTBackupAutomatico());

    EXPECT_EQ(TQBFWBackupConfirma::PerguntaCancelar(),
              QStringLiteral("Você solicitou o cancelamento do Backup Automático.\r\n\r\nConfirma?"));
    reminder.CancelarAutomatico();
    EXPECT_EQ(Row().Automatico, QStringLiteral("N"));
    // Even 100 days later nothing is due, because the switch is off.
    EXPECT_FALSE(Lib(Today.addDays(100)).VerificarDTBackupAutomatico());
}

TEST_F(TQBFWBackupScheduleTest, TheConfigurationDialogRules)
{
    const TQBFWBackupLib lib = Lib();
    TQBFWBackupConfig config(lib);
    // Loading has a side effect: with an empty table it inserts a row, here with the automatic
    // backup off, whereas UpdateBackupConfigDadosDefault inserts one that is on.
    config.Carregar();
    EXPECT_TRUE(Row().Exists) << "opening the dialog inserts the row";
    EXPECT_FALSE(config.Dados().BackupAutomatico);

    ClearRows();
    // The stored due date of 2020 is wrong on purpose. Loading has to ignore it and compute 10/12
    // plus 5 days, 15/12.
    PutRow(QStringLiteral("S"), 5, QDate(2026, 12, 10), QDate(2020, 1, 1));
    config.Carregar();
    EXPECT_EQ(config.Dados().DataPrevista, QDate(2026, 12, 15)) << "recomputed from the stored start";

    // Clearing the field gives 0 days but keeps the due date shown. With 9 days it becomes 10/12
    // plus 9, 19/12.
    config.DiasAlterados(QString());
    EXPECT_EQ(config.Dados().DiasBackup, 0);
    EXPECT_EQ(config.Dados().DataPrevista, QDate(2026, 12, 15));
    config.DiasAlterados(QStringLiteral("9"));
    EXPECT_EQ(config.Dados().DataPrevista, QDate(2026, 12, 19));
    // Moving the base to 1/12 gives 10/12, already past. Editing accepts that; Verificar is what
    // refuses dates before today.
    config.DataBaseAlterada(QDate(2026, 12, 1));
    EXPECT_EQ(config.Dados().DataPrevista, QDate(2026, 12, 10));
    EXPECT_TRUE(TQBFWBackupConfig::TeclaAceita(QLatin1Char('7')));
    // Character 8 is backspace, which must pass along with the digits so that typing can be
    // corrected. The refused minus sign keeps negative numbers from being typed.
    EXPECT_TRUE(TQBFWBackupConfig::TeclaAceita(QChar(8)));
    EXPECT_FALSE(TQBFWBackupConfig::TeclaAceita(QLatin1Char('-')));

    struct TCase
    {
        const char *Name;
        bool Automatico;
        int Dias;
        QDate Prevista;
        QString Pasta;
        QString Title;
    };
    const QString folder = FHome.path();
    // The folder is required even with the schedule off, while days and date are then not checked.
    // With it on, today is the earliest date accepted.
    const TCase cases[] = {
        {"no days", true, 0, Today, folder, QStringLiteral("Quantidade de Dias Inválido")},
        {"missing folder", true, 3, Today, folder + QStringLiteral("/nao"), QStringLiteral("Pasta Inválida")},
        {"empty folder", false, 0, QDate(), QString(), QStringLiteral("Pasta Inválida")},
        {"date in the past", true, 3, Today.addDays(-1), folder,
         QStringLiteral("A Data Prevista inferior a data atual")},
        {"due today", true, 3, Today, folder, QString()},
        {"off", false, 0, QDate(), folder, QString()},
    };
    for (const TCase &tc : cases) {
        SCOPED_TRACE(tc.Name);
        // Dados gives access to the live values of the dialog, so these assignments replace what
        // editing would have set, and no date is recomputed before Verificar.
        config.Dados().BackupAutomatico = tc.Automatico;
        config.Dados().DiasBackup = tc.Dias;
        config.Dados().DataPrevista = tc.Prevista;
        config.Dados().Pasta = tc.Pasta;
        const TQBFWOutcome outcome = config.Verificar();
        EXPECT_EQ(outcome.Ok, tc.Title.isEmpty());
        EXPECT_EQ(outcome.Title, tc.Title);
    }
    // Repeats the case of the past date outside the table, because here the exact text with both
    // dates matters.
    config.Dados().BackupAutomatico = true;
    config.Dados().DiasBackup = 3;
    config.Dados().DataPrevista = Today.addDays(-1);
    config.Dados().Pasta = folder;
    EXPECT_EQ(config.Verificar().Message,
              QStringLiteral("A Data Prevista (13/12/2026) é menor que a data atual (14/12/2026).\r\n"
                             "Altere a Data Base ou a quantidade de dias."));

    // The values still hold yesterday's due date, which was just refused. Switching off has to
    // make them valid again before Salvar, and the ASSERT stops the test before refused values
    // could be saved.
    config.AlterarAutomatico(false);
    ASSERT_TRUE(config.Verificar().Ok);
    config.Salvar();
    const TRow off = Row();
    EXPECT_EQ(off.Automatico, QStringLiteral("N"));
    EXPECT_EQ(off.Dias.toInt(), 0);
    EXPECT_FALSE(off.Start.isValid());
    EXPECT_FALSE(off.Prevista.isValid());
    // The folder is stored as it was entered, without the slash that the default row adds.
    EXPECT_EQ(off.Pasta, folder);

    // Switching on again sets the base to the clock's day, so entering 4 days leads to 18/12 in
    // the saved row.
    config.AlterarAutomatico(true);
    EXPECT_EQ(config.Dados().DataStart, Today);
    config.DiasAlterados(QStringLiteral("4"));
    config.Salvar();
    EXPECT_EQ(Row().Automatico, QStringLiteral("S"));
    EXPECT_EQ(Row().Prevista, Today.addDays(4));
}

} // namespace
