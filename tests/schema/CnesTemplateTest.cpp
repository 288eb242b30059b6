// What a new CNES register file holds and how its tables behave.

#include "TTestDatabase.h"
#include "TTestSql.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class CnesTemplateTest : public ::testing::Test
{
protected:
    TTestDatabase FDb{TTestDatabase::TTemplate::Cnes};
    // Must stay below FDb: members are built in the order they are declared, and this one is built
    // from FDb's connection.
    TTestSql FSql{FDb.Database()};
};

TEST_F(CnesTemplateTest, HasItsThreeTablesEmpty)
{
    QSet<QString> tables;
    // The system flag may be null for a user's table, hence the coalesce. Firebird pads these
    // names with blanks, hence the trim before comparing.
    for (const QVariantList &row : FSql.Rows("select rdb$relation_name from rdb$relations "
                                             "where coalesce(rdb$system_flag, 0) = 0"))
        tables.insert(row[0].toString().trimmed());
    EXPECT_EQ(tables, QSet<QString>({"CNES", "DBINFO", "VERSAO"}));
    for (const QString &table : tables)
        EXPECT_EQ(FSql.Count(table), 0) << table.toStdString();
}

TEST_F(CnesTemplateTest, PrimaryKeysAreNamedAndEnforced)
{
    // The whole list is compared, so a further primary key, on VERSAO for one, would fail the test
    // as much as a missing or renamed one.
    EXPECT_EQ(FSql.Rows("select trim(rdb$constraint_name), trim(rdb$relation_name) from rdb$relation_constraints "
                        "where rdb$constraint_type = 'PRIMARY KEY' order by 1"),
              QList<QVariantList>({{"PK_CNES", "CNES"}, {"PK_DBINFO", "DBINFO"}}));
    FSql.Exec("insert into cnes (cnes, razaosocial) values ('1234567', 'Primeiro')");
    // Only the name differs from the row above, so the refusal comes from the repeated key
    // '1234567'.
    EXPECT_FALSE(FSql.TryExec("insert into cnes (cnes, razaosocial) values ('1234567', 'Segundo')"));
}

TEST_F(CnesTemplateTest, StoresARowWithAccentsAndDates)
{
    // Serves both as the bound values and as the expected result, so its order must follow the
    // column lists of both statements. The date is a leap day.
    const QVariantList row = {"2077485", QStringLiteral("Hospital São Lucas Ação Social"),
                              QStringLiteral("Clínica Três Corações"), "11222333000181", 3550308, "SP",
                              QDate(2016, 2, 29), "S", "N"};
    FSql.Exec("insert into cnes (cnes, razaosocial, nomefantasia, cnpj, municipio_id, uf, dtinclusao, "
              "urgencia24h, inclusao_manual) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              row);
    const auto rows = FSql.Rows("select cnes, razaosocial, nomefantasia, cnpj, municipio_id, uf, dtinclusao, "
                                "urgencia24h, inclusao_manual from cnes");
    // Must stop the test here, since the loop below reads rows[0].
    ASSERT_EQ(rows.size(), 1);
    // Compared as text, so the check does not hang on which variant type the driver gives a
    // column.
    for (qsizetype column = 0; column < row.size(); ++column)
        EXPECT_EQ(rows[0][column].toString(), row[column].toString()) << column;
}

TEST_F(CnesTemplateTest, IsDialect3Utf8)
{
    EXPECT_EQ(FSql.Scalar("select mon$sql_dialect from mon$database").toInt(), 3);
    EXPECT_EQ(FSql.Scalar("select rdb$character_set_name from rdb$database").toString().trimmed(), "UTF8");
}

} // namespace
