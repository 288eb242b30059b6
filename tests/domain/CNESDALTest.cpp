/*
 * Tests the lookups of TCNESDAL against a register file made anew for each test. SetUp enters the
 * file in the connection registry as "cnes", the name under which the DAL finds it without being
 * given a path, and inserts three rows directly with SQL. The tests then read through the DAL, and
 * TearDown takes the entry out so that the next test can add its own file.
 */
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"
#include "TTestDatabase.h"
#include "TTestSql.h"
#include "cnes/TCNESDAL.h"

#include <gtest/gtest.h>

namespace {

// A fresh CNES register file on the registry connection "cnes".
class CNESDALTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
        registry.AddConnection(QStringLiteral("cnes"), TQBFWAppDBConnector::Description(FCnes.Path()));
        registry.Connect(QStringLiteral("cnes"));
        TTestSql sql(FCnes.Database());
        // Values follow the column order of the insert below. The first two rows share a CNPJ and
        // differ in municipality, so only the pair of both tells them apart.
        const QVariantList linhas[] = {
            {"1234567", "HOSPITAL UM", "HU", "11222333000181", 3550308, "SP", QDate(2001, 2, 3), "S", "N"},
            {"7654321", "HOSPITAL UM FILIAL", "HUF", "11222333000181", 3304557, "RJ", QDate(), "N", "S"},
            {"0000001", "CONSULTORIO", "C", "52998224725", 3550308, "SP", QDate(), "N", "N"},
        };
        for (const QVariantList &l : linhas)
            sql.Exec("insert into CNES (CNES, RazaoSocial, NomeFantasia, CNPJ, Municipio_ID, UF, DtInclusao, "
                     "Urgencia24H, Inclusao_Manual) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     l);
    }

    // Runs before the fixture's members are destroyed, so the connection is gone before FCnes is.
    void TearDown() override { TMVFWDBConnection::GetInstance().DeleteConnection(QStringLiteral("cnes")); }

    TTestDatabase FCnes{TTestDatabase::TTemplate::Cnes};
};

TEST_F(CNESDALTest, LookupsByCodeAndCNPJ)
{
    TCNESDAL dal;
    const auto um = dal.Find("1234567");
    ASSERT_TRUE(um.has_value());
    EXPECT_EQ(um->RazaoSocial(), "HOSPITAL UM");
    EXPECT_EQ(um->Municipio_ID(), 3550308);
    EXPECT_EQ(um->DtInclusao(), QDate(2001, 2, 3));
    EXPECT_EQ(um->Urgencia24H(), "S");
    EXPECT_FALSE(dal.Find("9999999").has_value());

    EXPECT_TRUE(dal.FindCNPJ("52998224725").has_value());
    const auto filial = dal.FindCNPJMunicipio("11222333000181", 3304557);
    ASSERT_TRUE(filial.has_value());
    EXPECT_EQ(filial->CNES(), "7654321");
    EXPECT_EQ(filial->Inclusao_Manual(), "S");
    // The CNPJ exists, but not in this municipality; a match on the CNPJ alone would be wrong.
    EXPECT_FALSE(dal.FindCNPJMunicipio("11222333000181", 4106902).has_value());

    EXPECT_TRUE(dal.Exists("0000001"));
    EXPECT_FALSE(dal.Exists("0000002"));
}

TEST_F(CNESDALTest, ManyCodesAtOnce)
{
    QStringList codigos;
    for (int i = 0; i < 450; ++i) // more than one batch
        codigos.append(QStringLiteral("%1").arg(2000000 + i));
    // The codes that exist come after the 450 unknown ones, so results of a later batch must reach
    // the answer. One is repeated and one is empty: 454 codes in, two entries out.
    codigos << "1234567" << "0000001" << "1234567" << "";
    const QHash<QString, TCNES> achados = TCNESDAL().FindMany(codigos);
    EXPECT_EQ(achados.size(), 2);
    EXPECT_EQ(achados.value("0000001").RazaoSocial(), "CONSULTORIO");
    EXPECT_TRUE(TCNESDAL().FindMany({}).isEmpty());
}

// A value longer than its column can match no row: "not found", never the
// engine's truncation error.
TEST_F(CNESDALTest, ValuesLongerThanTheColumnsFindNothing)
{
    TCNESDAL dal;
    EXPECT_FALSE(dal.Find("12345678").has_value());
    EXPECT_FALSE(dal.Exists("123456789012"));
    EXPECT_FALSE(dal.FindCNPJ("1122233300018199").has_value());
    EXPECT_FALSE(dal.FindCNPJMunicipio("1122233300018199", 3550308).has_value());
    // The codes that are too long must not cost the valid one in the same call its result.
    const QHash<QString, TCNES> achados = dal.FindMany({ "1234567", "12345678", "123456789012" });
    EXPECT_EQ(achados.keys(), QList<QString>({ "1234567" }));
}

TEST_F(CNESDALTest, DateOfTheLastUpdate)
{
    TCNESDAL dal;
    // The Versao table has no row yet, which gives an empty text and not an error.
    EXPECT_EQ(dal.GetDtAtualizacaoStr(), QString());
    TTestSql(FCnes.Database()).Exec("insert into Versao (DtUltimaAtualizacao) values (?)", {QDate(2016, 11, 30)});
    // The same object is asked again, so the empty first answer must not have been kept; the date
    // comes as day/month/year.
    EXPECT_EQ(dal.GetDtAtualizacaoStr(), "30/11/2016");
}

} // namespace
