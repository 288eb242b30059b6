/*
 * Tests the mapping between model objects and table rows, from single values and literals up to
 * complete insert, find, update and delete operations. The fixture opens a working database,
 * creates the table of the test model and offers a data access object, a ready sample model and a
 * way to read columns past the mapping. Tests write through one path and check through the other,
 * so an error that cancels itself out in both directions would still be seen. The tests outside
 * the fixture work on objects and records in memory only.
 */
#include "EMVException.h"
#include "MVData.h"
#include "MVEntityMananger.h"
#include "TDataTestFile.h"
#include "TEntidadeTesteModel.h"
#include "TMVBaseBLL.h"
#include "TMVBaseDAL.h"
#include "TMVFWDBConnection.h"
#include "TTestDatabase.h"

#include <QSqlField>
#include <gtest/gtest.h>

namespace {
using TEntidadeDAL = TMVBaseDAL<TEntidadeTesteModel>;

class MVEntityManangerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The connection must be open before the table can be created on it. The temporary query
        // is gone at the end of its statement, so it holds nothing while a test runs.
        TDataTestFile::OpenDefault(FDb.Path());
        TMVQuery(QString::fromLatin1(TEntidadeTesteModel::CreateTableSql()),
                 TMVFWDBConnection::GetInstance().GetConnection())
            .Execute();
    }
    void TearDown() override { TMVFWDBConnection::GetInstance().Disconnect(); }

    // Reads a column with plain SQL and returns the stored value, such as "S" for a flag, before
    // the model converts it.
    static QVariant Raw(int id, const QString &column)
    {
        auto query = MVData::CreateQuery(QStringLiteral("select * from EntidadeTeste where EntidadeTeste_ID = :pId"));
        query->ParamByName(QStringLiteral("pId"), id);
        query->Open();
        return query->FieldByName(column);
    }

    // Key and date are left unset on purpose, so that tests can see what the database supplies for
    // them.
    static TEntidadeTesteModel Sample(const QString &nome)
    {
        TEntidadeTesteModel model;
        model.SetNome(nome);
        model.SetAtivo(true);
        model.SetValor(2.5);
        return model;
    }

    // Created without connecting, because SetUp opens the default connection itself.
    TTestDatabase FDb{TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No};
    TEntidadeDAL FDAL;
};
} // namespace

TEST_F(MVEntityManangerTest, InsertLeavesEmptyDateAndGeneratedKeyToTheDatabase)
{
    // The sample carries no key, yet the row is found as number 1 below, so the database generated
    // it.
    ASSERT_TRUE(FDAL.Insert(Sample(QStringLiteral("Ana"))));
    EXPECT_EQ(FDAL.RecordCount(), 1);
    EXPECT_EQ(Raw(1, QStringLiteral("DtCadastro")).toDate(), QDate(2001, 2, 3)); // the column default
    EXPECT_EQ(Raw(1, QStringLiteral("Ativo")).toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(Raw(1, QStringLiteral("Valor")).toDouble(), 2.5);
}

TEST_F(MVEntityManangerTest, UpdateWritesTheEmptyDateAsNull)
{
    TEntidadeTesteModel model = Sample(QStringLiteral("Ana"));
    model.SetDtCadastro(QDate(2024, 1, 31));
    FDAL.Insert(model);
    // Loads the stored row into the model, which also gives it the key that Update needs to find
    // the row.
    ASSERT_TRUE(FDAL.Find(model, 1));
    EXPECT_EQ(model.DtCadastro(), QDate(2024, 1, 31));

    model.SetDtCadastro(QDate());
    model.SetAtivo(false);
    ASSERT_TRUE(FDAL.Update(model));
    // An insert leaves an empty date out so that the column default applies, but an update must
    // write null. Otherwise clearing a date would leave the old one in the row.
    EXPECT_TRUE(Raw(1, QStringLiteral("DtCadastro")).isNull());
    EXPECT_EQ(Raw(1, QStringLiteral("Ativo")).toString(), QStringLiteral("N"));
}

TEST_F(MVEntityManangerTest, ApostropheTravelsIntactAndLiteralDoublesIt)
{
    FDAL.Insert(Sample(QStringLiteral("D'Ávila")));
    TEntidadeTesteModel found;
    ASSERT_TRUE(FDAL.Find(found, 1));
    // The value travels as a parameter and comes back unchanged. Only the literal made for SQL
    // text doubles the apostrophe, and its property is found despite blanks and another case.
    EXPECT_EQ(found.Nome(), QStringLiteral("D'Ávila"));
    EXPECT_EQ(MVEntityMananger::GetEntityProperties(found).GetPropertyValueAsString(QStringLiteral(" nome ")),
              QStringLiteral("'D''Ávila'"));
}

TEST_F(MVEntityManangerTest, BooleanReadsSimAsTrue)
{
    FDAL.Insert(Sample(QStringLiteral("Ana")));
    // Writes a lower case letter directly, a value that the model itself does not store.
    TMVQuery(QStringLiteral("update EntidadeTeste set Ativo = 's'"), TMVFWDBConnection::GetInstance().GetConnection())
        .Execute();
    TEntidadeTesteModel model;
    FDAL.Find(model, 1);
    EXPECT_TRUE(model.Ativo());

    // Records built in memory allow values longer than a one-letter flag, without a row in the
    // table.
    for (const char *text : {"sim", "SIM", "True", "S"}) {
        QSqlRecord record;
        record.append(QSqlField(QStringLiteral("ATIVO"), QMetaType::fromType<QString>()));
        record.setValue(0, QString::fromLatin1(text));
        TEntidadeTesteModel read;
        read.GetValuesFromDataset(record);
        EXPECT_TRUE(read.Ativo()) << text;
    }
    for (const char *text : {"N", "nao", "", "1"}) {
        QSqlRecord record;
        record.append(QSqlField(QStringLiteral("ATIVO"), QMetaType::fromType<QString>()));
        record.setValue(0, QString::fromLatin1(text));
        TEntidadeTesteModel read;
        // Starting from true proves that the false below came from the record and is not just an
        // initial value. Text outside the accepted words gives false, even "1".
        read.SetAtivo(true);
        read.GetValuesFromDataset(record);
        EXPECT_FALSE(read.Ativo()) << text;
    }
}

TEST_F(MVEntityManangerTest, FindWithoutMatchLeavesTheModelUnchanged)
{
    FDAL.Insert(Sample(QStringLiteral("Ana")));
    TEntidadeTesteModel model = Sample(QStringLiteral("Intocado"));
    // The key 99 matches no row. A null key makes Find use the model's own key, so both calls
    // miss, by 42 and by 99, and the model must come through untouched.
    model.SetEntidadeTeste_ID(99);
    EXPECT_FALSE(FDAL.Find(model, 42));
    EXPECT_FALSE(FDAL.Find(model, QVariant())); // its own key, 99
    EXPECT_EQ(model.Nome(), QStringLiteral("Intocado"));
    EXPECT_EQ(model.EntidadeTeste_ID(), 99);
}

TEST_F(MVEntityManangerTest, StandardOperationsOnRealRows)
{
    EXPECT_TRUE(FDAL.IsEmpty());
    for (const char *nome : {"Ana", "Bia", "Caio"})
        FDAL.Insert(Sample(QString::fromLatin1(nome)));
    EXPECT_EQ(FDAL.RecordCount(), 3);
    EXPECT_FALSE(FDAL.IsEmpty());
    EXPECT_TRUE(FDAL.Exists(2));
    EXPECT_FALSE(FDAL.Exists(7));

    TEntidadeTesteModel model;
    // Find without a key argument takes it from the model, so it has to be set first.
    model.SetEntidadeTeste_ID(2);
    FDAL.Find(model);
    EXPECT_EQ(model.Nome(), QStringLiteral("Bia"));

    model.SetNome(QStringLiteral("Beatriz"));
    FDAL.InsertOrUpdate(model); // exists: update
    EXPECT_EQ(Raw(2, QStringLiteral("Nome")).toString(), QStringLiteral("Beatriz"));
    model.SetEntidadeTeste_ID(50);
    FDAL.InsertOrUpdate(model); // absent: insert, key generated
    // Three rows and the one just inserted; the update before it added none.
    EXPECT_EQ(FDAL.RecordCount(), 4);

    EXPECT_TRUE(FDAL.Delete(2));
    EXPECT_FALSE(FDAL.Exists(2));
    EXPECT_EQ(FDAL.RecordCount(), 3);
    EXPECT_TRUE(FDAL.DeleteAll());
    EXPECT_TRUE(FDAL.IsEmpty());
}

TEST_F(MVEntityManangerTest, EachStatementIsPreparedOncePerConnection)
{
    // These two calls prepare the insert and the exists statements, and the count is taken after
    // them. The loop must then reuse both, however often it runs.
    FDAL.Insert(Sample(QStringLiteral("Ana")));
    FDAL.Exists(1);
    const int prepared = TMVFWDBConnection::GetInstance().StatementCache().Count();
    for (int i = 0; i < 20; ++i) {
        FDAL.Insert(Sample(QStringLiteral("N%1").arg(i)));
        // The first row took key 1, so pass i = 0 creates key 2 and the last pass, i = 19, creates
        // key 21.
        EXPECT_TRUE(FDAL.Exists(i + 2));
    }
    // Compared before RecordCount is called, because that call may bring a statement of its own
    // into the cache.
    EXPECT_EQ(TMVFWDBConnection::GetInstance().StatementCache().Count(), prepared);
    EXPECT_EQ(FDAL.RecordCount(), 21);
}

TEST_F(MVEntityManangerTest, ReadsLeaveNoLockForAnotherProcessChangingTheTable)
{
    FDAL.Insert(Sample(QStringLiteral("Ana")));
    TEntidadeTesteModel model;
    FDAL.Find(model, 1);
    FDAL.RecordCount();
    // Starts at a value that fails the check, in case the program never runs and sets no exit
    // code.
    int exitCode = -1;
    // Changing a table needs it free of use by other connections, so a read that kept its cursor
    // or transaction open would make this separate process fail. The column is committed before
    // the update that uses it.
    const QString output = TDataTestFile::RunIsql(
        FDb.Path(), QStringLiteral("alter table EntidadeTeste add Extra integer; commit;\n"
                                   "update EntidadeTeste set Extra = 5; commit;\n"),
        &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("in use"), Qt::CaseInsensitive)) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive)) << output.toStdString();
}

TEST_F(MVEntityManangerTest, ClassWithoutKeyRefusesKeyedOperations)
{
    TSemChaveModel model;
    using TSemChaveDAL = TMVBaseDAL<TSemChaveModel>;
    TSemChaveDAL dal;
    // The functions capture model and dal by reference, which is fine as both live until the test
    // ends. Each message names the refused method, so the texts are compared whole.
    struct TCase
    {
        std::function<void()> Run;
        QString Message;
    } cases[] = {
        {[&] { dal.Update(model); }, QStringLiteral("Erro no método Update. Não foi definido o nome do campo de Chave Primária.")},
        {[&] { dal.Delete(1); }, QStringLiteral("Erro no método Delete. Não foi definido o nome do campo de Chave Primária.")},
        {[&] { dal.Exists(1); }, QStringLiteral("Erro no método Exists(). Não foi definido o nome do campo de Chave Primária.")},
        {[&] { dal.Find(model, 1); }, QStringLiteral("Erro no método Find(). Não foi definido o nome do campo de Chave Primária.")},
    };
    for (const TCase &c : cases) {
        try {
            c.Run();
            ADD_FAILURE() << "no error: " << c.Message.toStdString();
        } catch (const EMVDatabaseError &e) {
            EXPECT_EQ(e.message(), c.Message);
        }
    }
}

TEST_F(MVEntityManangerTest, FailingStatementNamesTheMethodAndTheStatement)
{
    // Removing the table is a simple way to make a well formed insert fail in the database.
    TMVQuery(QStringLiteral("drop table EntidadeTeste"), TMVFWDBConnection::GetInstance().GetConnection()).Execute();
    try {
        FDAL.Insert(Sample(QStringLiteral("Ana")));
        ADD_FAILURE() << "insert into a dropped table succeeded";
    } catch (const EMVDatabaseError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Falha ao executar método.\r\n"))) << e.what();
        // Only the start of the statement is checked, which leaves the column list free to change
        // with the model.
        EXPECT_TRUE(e.message().contains(QStringLiteral("INSERT INTO EntidadeTeste("))) << e.what();
    }
}

TEST(TEntityProperties, LiteralsOfEachKind)
{
    // The literals are meant for SQL text: apostrophes are doubled, flags become 'S' or 'N', and
    // dates are written month first, so 31 January 2024 gives '01/31/2024'. Besides the invalid
    // date, 30 December 1899 also gives null, as it is day zero in OLE style date values.
    struct TCase
    {
        const char *Kind;
        QVariant Value;
        const char *Literal;
    } cases[] = {
        {"boolean", true, "'S'"},
        {"boolean", false, "'N'"},
        {"string", QStringLiteral("it's"), "'it''s'"},
        {"integer", 4220000, "4220000"},
        {"double", 2.5, "2.5"},
        {"tdate", QDate(2024, 1, 31), "'01/31/2024'"},
        {"tdate", QDate(), "null"},
        {"tdate", QDate(1899, 12, 30), "null"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TEntityProperties::VariantToString(QString::fromLatin1(c.Kind), c.Value), QString::fromUtf8(c.Literal))
            << c.Kind;
    try {
        // A kind without a conversion raises an error naming it, so that no wrong literal can
        // reach a statement.
        TEntityProperties::VariantToString(QStringLiteral("tpoint"), 1);
        ADD_FAILURE();
    } catch (const EMVException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Classe DAL não pode converter tipo de Propriedade: tpoint"));
    }
}

TEST(TEntityProperties, ColumnsInDeclarationOrderWithoutImages)
{
    TEntidadeTesteModel model;
    model.SetNome(QStringLiteral("Ana"));
    const TEntityProperties properties = MVEntityMananger::GetEntityProperties(model);
    QStringList names;
    // Joins name and kind into one text, so a change of order, name or kind shows in a single
    // comparison.
    for (const TEntityProperty &property : properties.Items())
        names << property.Name + QLatin1Char(':') + property.Kind;
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("EntidadeTeste_ID:integer Nome:string Ativo:boolean Valor:double DtCadastro:tdate"));
    EXPECT_EQ(properties.GetPropertyValue(QStringLiteral("NOME")).toString(), QStringLiteral("Ana"));
    // The image property is not listed, and asking for its kind gives an empty text and no
    // exception.
    EXPECT_TRUE(properties.GetPropertyKind(QStringLiteral("Foto")).isEmpty());
}

TEST(MVDataMapping, ObjectToObjectCopiesSameNamedProperties)
{
    TEntidadeTesteModel source;
    source.SetNome(QStringLiteral("Ana"));
    source.SetValor(7.25);
    TOutroModel target;
    // The source has no property of this name, so the 3 must survive the copy.
    target.SetExtra(3);
    MVData::GetValuesFromObj(source, target);
    // Names match without regard to case: Nome fills NOME and Valor fills valor.
    EXPECT_EQ(target.NOME(), QStringLiteral("Ana"));
    EXPECT_DOUBLE_EQ(target.valor(), 7.25);
    EXPECT_EQ(target.Extra(), 3);
}

TEST(MVDataMapping, ObjectToRowWritesFlagsAndNullDates)
{
    TEntidadeTesteModel model;
    model.SetAtivo(true);
    model.SetNome(QStringLiteral("Ana"));
    QSqlRecord record;
    for (const char *name : {"NOME", "ATIVO", "DTCADASTRO", "OUTRA"})
        record.append(QSqlField(QString::fromLatin1(name), QMetaType::fromType<QString>()));
    // A value is placed first, so the null checked below must have been written and cannot be the
    // initial state of the field.
    record.setValue(QStringLiteral("DTCADASTRO"), QStringLiteral("x"));
    model.SetValuesToDataset(record);
    EXPECT_EQ(record.value(QStringLiteral("NOME")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(record.value(QStringLiteral("ATIVO")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(record.isNull(QStringLiteral("DTCADASTRO")));
    // No property has this name, so the field is skipped and stays null.
    EXPECT_TRUE(record.isNull(QStringLiteral("OUTRA")));
}

TEST(MVDataMapping, RowDatesFromTextInBothOrders)
{
    struct TCase
    {
        const char *Text;
        QDate Expected;
    } cases[] = {{"2024-01-31", QDate(2024, 1, 31)}, {"31/01/2024", QDate(2024, 1, 31)}, {"", QDate()}, {"lixo", QDate()}};
    for (const TCase &c : cases) {
        QSqlRecord record;
        record.append(QSqlField(QStringLiteral("dtcadastro"), QMetaType::fromType<QString>()));
        record.setValue(0, QString::fromLatin1(c.Text));
        TEntidadeTesteModel model;
        // A date is set beforehand so that empty or unreadable text is seen to clear it, where
        // ignoring the field would leave 1999.
        model.SetDtCadastro(QDate(1999, 9, 9));
        model.GetValuesFromDataset(record);
        EXPECT_EQ(model.DtCadastro(), c.Expected) << c.Text;
    }
}

TEST_F(MVEntityManangerTest, ExplicitTransactionsCommitOrRollBackTheirWrites)
{
    QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
    FDAL.Insert(Sample(QStringLiteral("Antes"))); // prepared outside any transaction

    ASSERT_TRUE(db.transaction());
    // Uses the statement prepared before the transaction began. The rollback must still undo this
    // row, which leaves one.
    FDAL.Insert(Sample(QStringLiteral("Desfeito")));
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(FDAL.RecordCount(), 1);

    ASSERT_TRUE(db.transaction());
    FDAL.Insert(Sample(QStringLiteral("Um")));
    FDAL.Insert(Sample(QStringLiteral("Dois")));
    ASSERT_TRUE(db.commit());
    FDAL.Insert(Sample(QStringLiteral("Depois"))); // the same statement, after the transaction ended
    // "Antes", "Um", "Dois" and "Depois" remain. The last one shows that the shared statement
    // still works and stores its row after the commit.
    EXPECT_EQ(FDAL.RecordCount(), 4);
}
