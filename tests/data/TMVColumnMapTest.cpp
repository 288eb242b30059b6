/*
 * Checks that rows reach model properties by column name, whatever the order, case or number of
 * the columns selected. Each test starts from the same four rows, inserted in SetUp through the
 * registry's default connection, which the queries of the tests use too. Keys are not given in the
 * inserts, and the tests count on them being 1 to 4 in insertion order.
 */
#include "EMVException.h"
#include "TDataTestFile.h"
#include "TEntidadeTesteModel.h"
#include "TMVColumnMap.h"
#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "TTestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Rows read by column position must land in the same properties, with the
// same conversions, as rows read by name: a statement whose columns come in
// another order, in other letter case, or only some of them.
class TMVColumnMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDataTestFile::OpenDefault(FDb.Path());
        Execute(QString::fromLatin1(TEntidadeTesteModel::CreateTableSql()));
        Execute(QStringLiteral("insert into EntidadeTeste (Nome, Ativo, Valor, DtCadastro) values "
                               "('Ana', 'S', 1.5, '2024-05-31')"));
        // A row of nulls, to tell a null column from one that the statement leaves out.
        Execute(QStringLiteral("insert into EntidadeTeste (Nome, Ativo, Valor, DtCadastro) values "
                               "(null, null, null, null)"));
        // The small 's' is deliberate data: the model must read it as true, just like the 'S' of
        // the first row.
        Execute(QStringLiteral("insert into EntidadeTeste (Nome, Ativo, Valor, DtCadastro) values "
                               "('Bia', 's', -2, '2003-01-01')"));
        Execute(QStringLiteral("insert into EntidadeTeste (Nome, Ativo, Valor, DtCadastro) values "
                               "('Caio', 'N', 0, '1999-12-31')"));
    }
    void TearDown() override { TMVFWDBConnection::GetInstance().Disconnect(); }

    static void Execute(const QString &sql)
    {
        TMVQuery(sql, TMVFWDBConnection::GetInstance().GetConnection()).Execute();
    }

    // The query has to be open before ReadAll, since the column positions come from the result of
    // the statement.
    static QList<TEntidadeTesteModel> Read(const QString &sql)
    {
        TMVQuery query(sql, TMVFWDBConnection::GetInstance().GetConnection());
        query.Open();
        return TMVColumnMap::ReadAll<TEntidadeTesteModel>(query);
    }

    // Created without a connection because SetUp opens the path itself, on the connection that
    // TMVQuery is given. As a member it outlives TearDown, so the file is still there when the
    // connection closes.
    TTestDatabase FDb{TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No};
};

TEST_F(TMVColumnMapTest, ColumnsInAnyOrderAndCaseReachTheirProperties)
{
    struct TExpected
    {
        int Id;
        const char *Nome;
        bool Ativo;
        double Valor;
        QDate DtCadastro;
    } expected[] = {
        {1, "Ana", true, 1.5, QDate(2024, 5, 31)},
        {2, "", false, 0, QDate()}, // NULL is each kind's empty value
        {3, "Bia", true, -2, QDate(2003, 1, 1)},
        {4, "Caio", false, 0, QDate(1999, 12, 31)},
    };
    // The key comes last and the names are in mixed case, so reading by the order of the
    // properties would put dates and numbers in the wrong places.
    const QList<TEntidadeTesteModel> rows = Read(QStringLiteral(
        "select dtcadastro, VALOR, ativo, Nome, EntidadeTeste_ID from EntidadeTeste order by EntidadeTeste_ID"));
    // Stops here on a wrong count, because rows.at(i) below needs all four rows.
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const TExpected &e = expected[i];
        const TEntidadeTesteModel &row = rows.at(i);
        EXPECT_EQ(row.EntidadeTeste_ID(), e.Id);
        EXPECT_EQ(row.Nome(), QString::fromLatin1(e.Nome)) << e.Id;
        EXPECT_EQ(row.Ativo(), e.Ativo) << e.Id;
        EXPECT_DOUBLE_EQ(row.Valor(), e.Valor) << e.Id;
        EXPECT_EQ(row.DtCadastro(), e.DtCadastro) << e.Id;
    }
}

TEST_F(TMVColumnMapTest, PropertiesTheStatementDoesNotCarryAreLeftAlone)
{
    TMVQuery query(QStringLiteral("select Nome as NOME from EntidadeTeste where EntidadeTeste_ID = 3"),
                   TMVFWDBConnection::GetInstance().GetConnection());
    query.Open();
    const TMVColumnMap columns(TEntidadeTesteModel::staticMetaObject, query);
    // One column matches one property; the other properties of the model have no position in the
    // map.
    EXPECT_EQ(columns.Count(), 1);
    TEntidadeTesteModel model;
    // These values differ from the empty ones, and 7.25 and 2020-02-02 also differ from row 3's -2
    // and 2003-01-01, so a property overwritten from either source would show.
    model.SetValor(7.25);
    model.SetAtivo(true);
    model.SetDtCadastro(QDate(2020, 2, 2));
    model.GetValuesFromQuery(columns, query);
    EXPECT_EQ(model.Nome(), QStringLiteral("Bia"));
    EXPECT_DOUBLE_EQ(model.Valor(), 7.25);
    EXPECT_TRUE(model.Ativo());
    EXPECT_EQ(model.DtCadastro(), QDate(2020, 2, 2));
}

TEST_F(TMVColumnMapTest, ColumnPositionsFollowEachNewStatementOfAQuery)
{
    // The positions are remembered per statement: a query given another
    // text must not read the new rows through the old positions.
    TMVQuery query(QStringLiteral("select Nome, Valor from EntidadeTeste where EntidadeTeste_ID = 1"),
                   TMVFWDBConnection::GetInstance().GetConnection());
    query.Open();
    EXPECT_EQ(query.AsString(QStringLiteral("nome")), QStringLiteral("Ana"));
    EXPECT_EQ(query.ColumnIndex(QStringLiteral("Valor")), 1);
    // A missing column gives -1 rather than an exception; FieldByName at the end of this test is
    // the call that throws.
    EXPECT_EQ(query.ColumnIndex(QStringLiteral("Ativo")), -1);

    query.SetSQL(QStringLiteral("select Ativo, EntidadeTeste_ID, Nome from EntidadeTeste "
                                "where EntidadeTeste_ID >= 3 order by EntidadeTeste_ID"));
    query.Open();
    EXPECT_EQ(query.ColumnIndex(QStringLiteral("Valor")), -1);
    // Nome was at position 0 and is now at 2. The lookup also ignores surrounding spaces and
    // letter case.
    EXPECT_EQ(query.ColumnIndex(QStringLiteral(" NOME ")), 2);
    QStringList nomes;
    for (; !query.Eof(); query.Next())
        nomes << query.AsString(QStringLiteral("Nome")) + QLatin1Char('/') + query.AsString(QStringLiteral("ativo"));
    // AsString gives the stored text, so Bia keeps her small 's' here although the model turns it
    // into true.
    EXPECT_EQ(nomes, QStringList({QStringLiteral("Bia/s"), QStringLiteral("Caio/N")}));
    EXPECT_FALSE(query.Value(0).isValid()) << "past the last row there is no value";
    EXPECT_THROW(query.FieldByName(QStringLiteral("Valor")), EMVDatabaseError);
}

} // namespace
