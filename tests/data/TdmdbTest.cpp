/*
 * Runs Tdmdb2::DatabaseUpdate on real Firebird files and checks that they end up like the current
 * template. OpenCopy copies the template, lets an isql script take the copy back to an older state
 * and opens it on the default connection; the test then runs the update and looks at
 * ExecutedSteps, the schema and DBINFO. SetUp reads the template's schema beforehand as the
 * measure for ExpectTemplateSchema. The CNES register is a second file in the same folder,
 * prepared and read through isql. The last test covers how TMVDBUpdate reports, raises and ignores
 * SQL errors.
 */
#include "EMVException.h"
#include "MVData.h"
#include "TDataTestFile.h"
#include "TLumoHome.h"
#include "TMVDBUpdate.h"
#include "TQBFWMain.h"
#include "TTestDatabase.h"
#include "Tdmdb2.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
// Undoes on a copy of the template what the upgrade steps add, giving the
// shape of a file of the first versions (no DBINFO, PROXYHOST, ...).
const char *OldSchemaScript = R"(
drop table REMESSAMOVIMENTOPLANO;
drop table REMESSAMOVIMENTO;
drop table REMESSAARQUIVO;
drop table REMESSASITUACAO;
drop table REMESSA;
drop generator REMESSA_GEN;
drop generator REMESSAARQUIVO_GEN;
drop generator REMESSAMOVIMENTO_GEN;
drop generator REMESSAMOVIMENTOPLANO_GEN;
drop generator REMESSASITUACAO_GEN;
commit;
drop table DBINFO;
drop table PRESTADORTMPVINCULO;
drop generator PRESTADORTMPVINCULO_PTMPV_GEN;
drop table PRESTADORTMP;
drop table BACKUPCONFIG;
commit;
alter table OPERADORAOPCAO drop MUNICIPIO_ID, drop PLINHACABECALHOPRESTADOR, drop PLINHACABECALHOMOVIMENTO;
alter table OPCAO drop GERAR_XML_SEM_VALIDAR, drop UTILIZARPROXY, drop HABILITARSMTP, drop SMTPSERVIDOR,
  drop SMTPPORTA, drop SMTPTIPOCONEXAO, drop SMTPSENHA, drop SMTPUSUARIO, drop SMTPNOME, drop SMTPEMAIL,
  drop VALIDAXMLGERACAO;
alter table OPCAO alter PROXYSERVIDOR to PROXYHOST;
alter table OPERADORACOMPETENCIA drop ISENCAOONUSINCLUSAO, drop ISENCAOONUSALTERACAO, drop ISENCAOONUSVINCULACAO;
alter table MOVIMENTO drop PROTOCOLO;
commit;
)";

// "TABLE.COLUMN" of every user table, sorted.
QStringList SchemaOf(const QSqlDatabase &db)
{
    QStringList columns;
    QSqlQuery query(db);
    // Firebird pads system names with blanks, hence the trims, and a NULL system flag counts as a
    // user table. Only names are read, so a difference in type, index or trigger does not show in
    // this list.
    query.exec(QStringLiteral("select trim(f.RDB$RELATION_NAME) || '.' || trim(f.RDB$FIELD_NAME) from "
                              "RDB$RELATION_FIELDS f join RDB$RELATIONS r on r.RDB$RELATION_NAME = f.RDB$RELATION_NAME "
                              "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0"));
    while (query.next())
        columns << query.value(0).toString();
    // The query has no order, and a column added by an upgrade may stand elsewhere in its table
    // than in the template; sorting makes the lists comparable.
    columns.sort();
    return columns;
}

// Gives the first column of the first row as trimmed text. No row and a NULL both come back as an
// empty string, so a caller cannot tell them apart.
QString Scalar(const QString &sql)
{
    auto query = MVData::CreateQuery(sql, QSqlDatabase(), true);
    return query->Eof() ? QString() : query->Record().value(0).toString().trimmed();
}

class TdmdbTest : public TLumoHome
{
protected:
    void SetUp() override
    {
        // The base class goes first because OpenCopy and the tests build their paths with Home().
        TLumoHome::SetUp();
        FTemplate.Open();
        FTemplateSchema = SchemaOf(FTemplate.Database());
        // The template is open only while its schema is read; afterwards the tests use the stored
        // list.
        FTemplate.Close();
    }

    // Opens a copy of the template on the default connection, after the
    // statements given (run by isql-fb).
    QString OpenCopy(const QString &isqlScript = QString())
    {
        const QString path = Home(QStringLiteral("teste.rpsd"));
        TTestDatabase::CopyTemplate(TTestDatabase::TTemplate::Working, path);
        // Without forced writes Firebird leaves flushing to the operating system, which saves time
        // on a file that lives for one test.
        TTestDatabase::SetForcedWrites(path, false);
        if (!isqlScript.isEmpty()) {
            // Starts as a failure, so the check below also fails if the run never sets an exit
            // code.
            int exitCode = -1;
            const QString output = TDataTestFile::RunIsql(path, isqlScript, &exitCode);
            EXPECT_EQ(exitCode, 0) << output.toStdString();
        }
        // Opened only after isql has finished, so the script's drops do not meet tables in use by
        // this connection.
        TDataTestFile::OpenDefault(path);
        return path;
    }

    // The end state expected after an upgrade, whatever version the file started from: the
    // template's columns, the current version and the application key in DBINFO.
    void ExpectTemplateSchema()
    {
        EXPECT_EQ(SchemaOf(TMVFWDBConnection::GetInstance().GetConnection()), FTemplateSchema);
        EXPECT_EQ(Scalar(QStringLiteral("select VERSION from DBINFO")), QString::fromLatin1(Tdmdb2::CurrentVersion));
        EXPECT_EQ(Scalar(QStringLiteral("select APPKEY from DBINFO")), QStringLiteral("lumo"));
    }

    // Not connected on construction; SetUp opens it just to read the schema, and the tests change
    // copies of their own.
    TTestDatabase FTemplate{TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No};
    QStringList FTemplateSchema;
};
} // namespace

TEST_F(TdmdbTest, CurrentFileGetsNoStepAndRunningTwiceChangesNothing)
{
    OpenCopy();
    Tdmdb2 dm;
    dm.DatabaseUpdate();
    // The copy already stands at the current version, so nothing may run; on failure the message
    // lists the steps that did.
    EXPECT_TRUE(dm.ExecutedSteps().isEmpty()) << dm.ExecutedSteps().join(QLatin1Char(' ')).toStdString();
    ExpectTemplateSchema();
}

TEST_F(TdmdbTest, FileWithoutDbinfoRunsEveryStepAndEndsAsTheTemplate)
{
    OpenCopy(QString::fromLatin1(OldSchemaScript));
    // Proves that the script really took the file back. With DBINFO still there the update would
    // start from its version and not from the first step.
    ASSERT_FALSE(MVData::ExistTable(QStringLiteral("DBINFO")));
    Tdmdb2 dm;
    dm.DatabaseUpdate();
    EXPECT_EQ(dm.ExecutedSteps().first(), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(dm.ExecutedSteps().last(), QString::fromLatin1(Tdmdb2::CurrentVersion));
    EXPECT_EQ(dm.ExecutedSteps().count(QStringLiteral("1.1.6.0")), 2);
    ExpectTemplateSchema();

    // The recreated link table takes its keys from the recreated trigger.
    auto insert = MVData::CreateQuery(QStringLiteral("insert into PRESTADORTMPVINCULO (OPERADORAID) values ('123455')"));
    insert->Execute();
    // The insert gives no key, and Scalar turns a NULL into an empty string, so text here means
    // that the trigger filled the key.
    EXPECT_FALSE(Scalar(QStringLiteral("select PRESTADORTMPVINCULOID from PRESTADORTMPVINCULO")).isEmpty());

    // A new object has no steps of the first run in its list, so an empty list shows that the file
    // itself is now current.
    Tdmdb2 again;
    again.DatabaseUpdate();
    EXPECT_TRUE(again.ExecutedSteps().isEmpty());
}

TEST_F(TdmdbTest, AFileOfTheVersionBeforeTheFilingHistoryGetsItEmptyAndUsable)
{
    OpenCopy(QStringLiteral("drop table REMESSAMOVIMENTOPLANO; drop table REMESSAMOVIMENTO; drop table REMESSAARQUIVO; "
                            "drop table REMESSASITUACAO; drop table REMESSA; drop generator REMESSA_GEN; "
                            "drop generator REMESSAARQUIVO_GEN; drop generator REMESSAMOVIMENTO_GEN; "
                            "drop generator REMESSAMOVIMENTOPLANO_GEN; drop generator REMESSASITUACAO_GEN; commit; "
                            "update DBINFO set VERSION = '1.6.9.2'; commit;"));
    ASSERT_FALSE(MVData::ExistTable(QStringLiteral("REMESSA")));
    Tdmdb2 dm;
    dm.DatabaseUpdate();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(dm.ExecutedSteps(), (QStringList{QStringLiteral("1.7.0.0"), QStringLiteral("1.7.0.1")}));
    ExpectTemplateSchema();
    // The upgrade records no filing and uses up no key: gen_id adds 1 and returns the new value,
    // so the 1 expected below means that the generator stood at 0.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from REMESSA")), QStringLiteral("0"));
    // The keys come from the generators the step made.
    EXPECT_EQ(Scalar(QStringLiteral("select gen_id(REMESSA_GEN, 1) from RDB$DATABASE")), QStringLiteral("1"));
}

TEST_F(TdmdbTest, AFileWhoseFilingsKeepTheirMovementRowsGetsTheCompactCopyColumnEmpty)
{
    OpenCopy(QStringLiteral("alter table REMESSA drop COPIA; commit; "
                            "insert into REMESSA (REMESSA_ID, OPERADORA_ID, SITUACAO) values (7, '123455', 'G'); "
                            "update DBINFO set VERSION = '1.7.0.0'; commit;"));
    Tdmdb2 dm;
    dm.DatabaseUpdate();
    EXPECT_EQ(dm.ExecutedSteps(), QStringList{QStringLiteral("1.7.0.1")});
    // The count below then shows two things at once: filing 7 survived the step, and its new
    // column is NULL.
    ExpectTemplateSchema();
    // A filing recorded before has its rows already: no copy to expand.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from REMESSA where COPIA is null")), QStringLiteral("1"));
}

TEST_F(TdmdbTest, InterruptedUpgradeResumesAtTheNextStep)
{
    OpenCopy(QString::fromLatin1(OldSchemaScript));
    Tdmdb2 first;
    // The argument names the last step to run, which stands in for an upgrade that stopped
    // halfway.
    first.DatabaseUpdate(QStringLiteral("1.1.4.0"));
    EXPECT_EQ(first.ExecutedSteps().last(), QStringLiteral("1.1.4.0"));
    // DBINFO must hold the last finished step, because the next run starts from what it says.
    EXPECT_EQ(Scalar(QStringLiteral("select VERSION from DBINFO")), QStringLiteral("1.1.4.0"));

    // Moves the file by hand to just before the pair of steps that share 1.1.6.0.
    auto set = MVData::CreateQuery(QStringLiteral("update DBINFO set VERSION = '1.1.5.3'"));
    set->Execute();
    Tdmdb2 rest;
    rest.DatabaseUpdate();
    // Guards the two at() calls below, which need an index inside the list.
    ASSERT_GE(rest.ExecutedSteps().size(), 2);
    EXPECT_EQ(rest.ExecutedSteps().at(0), QStringLiteral("1.1.6.0"));
    EXPECT_EQ(rest.ExecutedSteps().at(1), QStringLiteral("1.1.6.0"));
    ExpectTemplateSchema();
}

TEST_F(TdmdbTest, TwoPartVersionComparesAsThreeParts)
{
    OpenCopy(QStringLiteral("update DBINFO set VERSION = '1.6'; commit;"));
    Tdmdb2 dm;
    dm.DatabaseUpdate();
    ASSERT_FALSE(dm.ExecutedSteps().isEmpty());
    EXPECT_EQ(dm.ExecutedSteps().first(), QStringLiteral("1.6.0.0"));
    ExpectTemplateSchema();
}

TEST(Tdmdb2, VersionsGetAFourthPartBeforeComparing)
{
    const struct
    {
        const char *Given;
        // One ".0" is added to a version with fewer than four parts, and only one: "1.6" gets
        // three parts, not four, and the empty text becomes ".0".
        const char *Normalized;
    } cases[] = {{"", ".0"}, {"1.6", "1.6.0"}, {"1.0.1", "1.0.1.0"}, {"1.1.5.3", "1.1.5.3"}};
    for (const auto &c : cases)
        EXPECT_EQ(Tdmdb2::NormalizeVersion(QString::fromLatin1(c.Given)), QString::fromLatin1(c.Normalized)) << c.Given;
    // As text, a string sorts before a longer one that begins with it. The two-part case above
    // rests on this order.
    EXPECT_LT(QStringLiteral("1.6.0"), QStringLiteral("1.6.0.0"));
}

TEST_F(TdmdbTest, LeftoversOfTheOldSelfUpdateAreDeleted)
{
    OpenCopy(QStringLiteral("update DBINFO set VERSION = '1.6.3.0'; commit;"));
    const QStringList leftovers{QStringLiteral("wusetup.exe"), QStringLiteral("ajuda.chm"),
                                QStringLiteral("lumo.exe_NEW"), QStringLiteral("lumo-startpage.html"),
                                QStringLiteral("comando.bat"), QStringLiteral("log.txt"), QStringLiteral("Dazeda.ini")};
    // manter.txt is the control: it lies in the same folder but is not a leftover, so it has to
    // survive.
    for (const QString &name : leftovers + QStringList{QStringLiteral("manter.txt")}) {
        QFile file(Home(name));
        // The file stays empty, and it is closed when the QFile goes out of scope at the end of
        // each turn, before the update tries to delete it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Tdmdb2 dm;
    dm.DatabaseUpdate();
    for (const QString &name : leftovers)
        EXPECT_FALSE(QFile::exists(Home(name))) << name.toStdString();
    EXPECT_TRUE(QFile::exists(Home(QStringLiteral("manter.txt"))));
    // The open database shares the folder with the leftovers and must not be swept away with them.
    EXPECT_TRUE(QFile::exists(Home(QStringLiteral("teste.rpsd"))));
}

TEST_F(TdmdbTest, CnesRegisterGetsItsKeyVersionAndCnpjIndex)
{
    OpenCopy();
    // No path is passed to Tdmdb2: the update finds the register by this name in the home folder.
    const QString cnes = Home(QStringLiteral("MERIDOV-CNES.FDB"));
    TTestDatabase::CopyTemplate(TTestDatabase::TTemplate::Cnes, cnes);
    // Without its DBINFO row the register has neither key nor version, so the update has to write
    // both.
    TDataTestFile::RunIsql(cnes, QStringLiteral("delete from DBINFO; commit;"));
    Tdmdb2 dm;
    dm.DatabaseUpdate();
    const QString rows = TDataTestFile::RunIsql(cnes, QStringLiteral("select APPKEY || '/' || VERSION from DBINFO;"));
    // isql prints headings around the value, so the test looks for the text inside the output.
    EXPECT_TRUE(rows.contains(QStringLiteral("CNES/1.6.9.1"))) << rows.toStdString();
    const QString indices = TDataTestFile::RunIsql(
        cnes, QStringLiteral("select trim(RDB$INDEX_NAME) || '=' || trim(RDB$FIELD_NAME) from RDB$INDEX_SEGMENTS "
                             "where RDB$INDEX_NAME = 'IX_CNES_CNPJ';"));
    EXPECT_TRUE(indices.contains(QStringLiteral("IX_CNES_CNPJ=CNPJ"))) << indices.toStdString();
    // The update must not leave a connection named "cnes" in the registry.
    EXPECT_FALSE(TMVFWDBConnection::GetInstance().HasConnection(QStringLiteral("cnes")));

    // A second opening finds the register current and changes nothing.
    Tdmdb2 again;
    again.DatabaseUpdate();
    // Compares the whole output, so a second DBINFO row would show as well as a changed version.
    EXPECT_EQ(TDataTestFile::RunIsql(cnes, QStringLiteral("select APPKEY || '/' || VERSION from DBINFO;")), rows);
}

TEST_F(TdmdbTest, OldCnesRegisterGetsTheMaintainerColumnOnceAndKeepsItsRows)
{
    OpenCopy();
    const QString cnes = Home(QStringLiteral("MERIDOV-CNES.FDB"));
    TTestDatabase::CopyTemplate(TTestDatabase::TTemplate::Cnes, cnes);
    // A register of an earlier version: no maintainer column, one row.
    TDataTestFile::RunIsql(cnes, QStringLiteral(
        "alter table CNES drop CNPJ_MANTENEDORA; commit; "
        "delete from DBINFO; insert into DBINFO (DBINFOID, APPKEY, VERSION) values (1, 'CNES', '1.1.2.0'); "
        "insert into CNES (CNES, RAZAOSOCIAL, INCLUSAO_MANUAL) values ('1234567', 'Digitado', 'S'); commit;"));
    const QString column = QStringLiteral(
        "select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'CNES' "
        "and trim(RDB$FIELD_NAME) = 'CNPJ_MANTENEDORA';");
    // Makes sure that the column is gone before the update runs. The heading isql prints for a
    // count has no digits, so a 0 can only come from the value.
    ASSERT_TRUE(TDataTestFile::RunIsql(cnes, column).contains(QLatin1Char('0')));
    // Opened twice: the column is added once.
    for (int run = 0; run < 2; ++run) {
        // A new object each time, so the second run has to learn from the file that the column is
        // there.
        Tdmdb2 dm;
        dm.DatabaseUpdate();
    }
    // simplified() folds the output into words parted by single blanks, and the last word is the
    // count. Comparing it whole keeps a 10 or 11 from passing as 1.
    EXPECT_EQ(TDataTestFile::RunIsql(cnes, column).simplified().split(QLatin1Char(' ')).last(), QStringLiteral("1"));
    const QString rows = TDataTestFile::RunIsql(
        cnes, QStringLiteral("select VERSION || '/' || (select count(*) from CNES where CNPJ_MANTENEDORA is null) from DBINFO;"));
    // The version stands before the slash and the rows without a maintainer after it: the typed
    // row was kept and its new column is NULL.
    EXPECT_TRUE(rows.contains(QStringLiteral("1.6.9.1/1"))) << rows.toStdString();
}

TEST_F(TdmdbTest, ScriptFailureRollsBackAndRaisesUnlessIgnored)
{
    OpenCopy();
    TMVDBUpdate update;
    QStringList windows;
    update.OnScriptError = [&](const QString &text) { windows << text; };
    // The first statement is valid and the second names a table that does not exist, so a missing
    // rollback would leave the new TEMA behind.
    const QString script = QStringLiteral("update OPCAO set TEMA = 'Escuro'; update NAO_EXISTE set X = 1");
    try {
        update.ExecuteScript(script);
        ADD_FAILURE() << "no error";
    } catch (const EMVDatabaseError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao tentar executar o script.\r\n\r\n")));
        // The exception ends with the whole script, while the text given to OnScriptError, checked
        // below, ends with just the statement that failed.
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("\r\n") + script));
    }
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.first().endsWith(QStringLiteral("\r\n\r\nupdate NAO_EXISTE set X = 1")));
    // The update of OPCAO ran before the failure, so a count of 0 shows that it was undone.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from OPCAO where TEMA = 'Escuro'")), QStringLiteral("0"));

    try {
        update.ExecuteCommand(QStringLiteral("drop table NAO_EXISTE"), false);
        ADD_FAILURE() << "no error";
    } catch (const EMVDatabaseError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao tentar executar o Comando SQL \r\n\r\n")));
    }
    // With true the failure is swallowed and the call still returns true. The setting then stays
    // on in this object, so the checks that expect an exception have to come before this line.
    EXPECT_TRUE(update.ExecuteCommand(QStringLiteral("drop table NAO_EXISTE"), true));
    EXPECT_TRUE(update.ErrorIgnore());
    EXPECT_TRUE(update.ExecuteScript(script)); // ignored from now on
}
