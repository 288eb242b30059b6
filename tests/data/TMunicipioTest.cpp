/*
 * Checks the municipality classes from the database up to the field descriptions they are built
 * on, and the temporary tables made from those. The TEST_F cases work on a database file that the
 * fixture opens as the default connection, which the data classes find without being handed one.
 * The plain TEST cases open no database and look only at rules, field lists and tables in memory.
 * The field list is the common thread: the length rule, the column labels and the columns of a
 * temporary table agree with it.
 */
#include "EMVException.h"
#include "MVData.h"
#include "TDataTestFile.h"
#include "TMVFWDBConnection.h"
#include "TMVMemTable.h"
#include "TMunicipioBLL.h"
#include "TMunicipioDAL.h"
#include "TMVApplication.h"
#include "TOPCP.h"
#include "TTestDatabase.h"

#include <QSqlField>
#include <gtest/gtest.h>

namespace {
// FDb makes the file with the fixture itself and leaves it unconnected, so SetUp can open it under
// the default name. TearDown disconnects before FDb is destroyed, so no connection outlives the
// file's owner.
class TMunicipioTest : public ::testing::Test
{
protected:
    void SetUp() override { TDataTestFile::OpenDefault(FDb.Path()); }
    void TearDown() override { TMVFWDBConnection::GetInstance().Disconnect(); }

    TTestDatabase FDb{TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No};
};
} // namespace

TEST_F(TMunicipioTest, FindsARegisteredMunicipalityWithItsAccents)
{
    TMunicipioDAL dal;
    TMunicipio municipio;
    ASSERT_TRUE(dal.Find(municipio, 4220000));
    EXPECT_EQ(municipio.Nome(), QStringLiteral("Balneário Rincão"));
    EXPECT_EQ(municipio.UF_ID(), 42);
    EXPECT_EQ(municipio.Pais_ID(), 1058);
    EXPECT_TRUE(dal.Exists(4220000));
    EXPECT_GT(dal.RecordCount(), 5500);
}

TEST_F(TMunicipioTest, LookupGivesNameAndStateOrQuestionMarks)
{
    TMunicipioDAL dal;
    const TMunicipioParametro rincao = dal.GetMunicipio(4220000);
    EXPECT_EQ(rincao.nome, QStringLiteral("Balneário Rincão"));
    EXPECT_EQ(rincao.uf, QStringLiteral("SC"));
    // Neither code has a row, and the lookup answers with a question mark in both fields instead
    // of throwing or returning empty text.
    for (int code : {0, 1234567}) {
        const TMunicipioParametro none = dal.GetMunicipio(code);
        EXPECT_EQ(none.nome, QStringLiteral("?")) << code;
        EXPECT_EQ(none.uf, QStringLiteral("?")) << code;
    }
    TMunicipioBLL bll;
    // Zero passes the rule although the lookup above finds nothing for it, so a record with no
    // municipality filled in is accepted. A code such as 1234567 that is neither zero nor
    // registered is refused.
    EXPECT_TRUE(bll.Exists(0));
    EXPECT_TRUE(bll.Exists(3550308));
    EXPECT_FALSE(bll.Exists(1234567));
}

TEST_F(TMunicipioTest, WritesThroughTheBaseOperations)
{
    TMunicipioDAL dal;
    TMunicipio novo;
    TMunicipioBLL bll;
    // Set to 7 first so that the 0 expected below proves that GetDefaultValues overwrites the
    // field. The key and name are set after that call for the same reason: it may replace what the
    // object already holds.
    novo.SetUF_ID(7);
    bll.GetDefaultValues(novo);
    EXPECT_EQ(novo.UF_ID(), 0);
    novo.SetMunicipio_ID(9999999);
    // The apostrophe would end a quoted SQL literal early and the accents would suffer from a
    // wrong character set, so reading the same name back checks both on the way in and out.
    novo.SetNome(QStringLiteral("São João d'Aliança do Teste"));
    ASSERT_TRUE(bll.IsValid(novo, true));
    dal.Insert(novo);
    TMunicipio lido;
    ASSERT_TRUE(dal.Find(lido, 9999999));
    EXPECT_EQ(lido.Nome(), novo.Nome());
    EXPECT_TRUE(dal.Delete(9999999));
    EXPECT_FALSE(dal.Exists(9999999));
}

TEST(TMunicipioRules, NameLongerThanSixtyCharactersGivesTheLengthAlert)
{
    TMunicipioBLL bll;
    TMunicipio municipio;
    // Both sides of the limit: 60 characters pass, 61 give exactly one alert.
    municipio.SetNome(QString(60, QLatin1Char('a')));
    EXPECT_TRUE(bll.IsValid(municipio, true));
    municipio.SetNome(QString(61, QLatin1Char('a')));
    EXPECT_FALSE(bll.IsValid(municipio, true));
    ASSERT_EQ(bll.GetAlertList().Count(), 1);
    // The alert names the field by its column label, \"NOm\", not by the field name used in
    // lookups.
    EXPECT_EQ(bll.GetAlertList().at(0).Text, QStringLiteral("O tamanho máximo para o campo \"NOm\" deve ser 60 caracteres."));
    municipio.SetNome(QStringLiteral("Recife"));
    EXPECT_TRUE(bll.IsValid(municipio, false)); // the list is cleared at each validation
    EXPECT_EQ(bll.GetAlertList().Count(), 0);
}

TEST(TMVFieldList, MunicipalityFieldsAndLookupErrors)
{
    TMunicipio municipio;
    const TMVFieldList &fields = municipio.GetFieldList();
    ASSERT_EQ(fields.Count(), 4);
    EXPECT_EQ(fields.GetField(0).ColumnWidth, 12);
    EXPECT_EQ(fields.GetField(0).Mask, QStringLiteral("#,###,##0"));
    // Lookup trims the name and ignores case, so \" nome \" and \"Nome\" reach the same field.
    EXPECT_EQ(fields.FindField(QStringLiteral(" nome "))->ColumnLabel, QStringLiteral("NOm"));
    EXPECT_EQ(fields.FindField(QStringLiteral("Nome"))->Length, 60u);
    EXPECT_EQ(fields.FindField(QStringLiteral("UF_ID"))->ColumnLabel, QStringLiteral("UF_ID"));
    EXPECT_FALSE(fields.FindField(QStringLiteral("")).has_value());
    try {
        fields.FindField(QStringLiteral("Sigla"));
        // Reached only if the lookup returns normally. Without it, a call that stopped throwing
        // would let the test pass.
        ADD_FAILURE();
    } catch (const EMVException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Método FindField(). Nome de Campo informado não foi encontrado: Sigla"));
    }
    try {
        // With four fields the valid indexes are 0 to 3, so 4 is the first one out of range.
        fields.GetField(4);
        ADD_FAILURE();
    } catch (const EMVException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Chamada com Indice 4 está fora do intervalo (classe TMVField)"));
    }
}

TEST(TMVField, NewFieldDefaults)
{
    const TMVField decimal(QStringLiteral("ValorTap"), 1.5, 2, 0, TMVFieldType::ftDecimal);
    // Both labels start out as the field name until someone sets them.
    EXPECT_EQ(decimal.ColumnLabel, QStringLiteral("ValorTap"));
    EXPECT_EQ(decimal.RowLabel, QStringLiteral("ValorTap"));
    EXPECT_EQ(decimal.ColumnWidth, 8);
    EXPECT_EQ(decimal.Mask, QStringLiteral("###,###,###0.00"));
    EXPECT_TRUE(decimal.Visible && decimal.ColumnVisible && decimal.Enable);
    EXPECT_FALSE(decimal.IsRequired || decimal.IsPrimaryKey || decimal.IsVirtual);
    EXPECT_DOUBLE_EQ(decimal.Value.toDouble(), 1.5);
    // A string field gets no mask, while the decimal above gets one ending in two decimal places.
    EXPECT_TRUE(TMVField(QStringLiteral("Nome"), {}, 0, 60, TMVFieldType::ftString).Mask.isEmpty());
}

TEST(MVDataTempTable, ColumnsFollowTheFieldList)
{
    TMunicipio municipio;
    TMVMemTable table;
    // A column and a row left from earlier use: CreateTempTable must drop both, giving four
    // columns instead of five and no rows.
    table.AddColumn(QStringLiteral("velha"), QMetaType::fromType<int>());
    table.Append();
    MVData::CreateTempTable(table, municipio.GetFieldList());
    ASSERT_EQ(table.ColumnCount(), 4);
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.Definition().fieldName(1), QStringLiteral("nome"));
    EXPECT_EQ(table.Definition().field(1).length(), 60);
    const int row = table.Append();
    // Text is converted to the column's type: \"2611606\" is stored as the integer 2611606, while
    // text that is no number makes SetValue return false.
    EXPECT_TRUE(table.SetValue(row, QStringLiteral("MUNICIPIO_ID"), QStringLiteral("2611606")));
    EXPECT_EQ(table.Value(row, QStringLiteral("municipio_id")).toInt(), 2611606);
    EXPECT_FALSE(table.SetValue(row, QStringLiteral("municipio_id"), QStringLiteral("não é número")));

    TMVFieldList withImage;
    withImage.AddField(QStringLiteral("Foto"), {}, 0, 0, TMVFieldType::ftImage);
    // A field type with no column equivalent and a list with no fields are both refused by
    // exception, not by an empty table.
    EXPECT_THROW(MVData::CreateTempTable(table, withImage), EMVException);
    EXPECT_THROW(MVData::CreateTempTable(table, TMVFieldList()), EMVException);
}

TEST_F(TMunicipioTest, QueryRowsCopyIntoATempTable)
{
    // The empty QSqlDatabase stands for the default connection, and the last argument has the
    // query opened at once, as no Execute follows. The order by fixes the positions checked below:
    // 26 is row 0 and 42 is row 1.
    auto query = MVData::CreateQuery(QStringLiteral("select UF_ID, UF, NOME from UF where UF_ID in (26, 42) order by UF_ID"),
                                     QSqlDatabase(), true);
    const std::unique_ptr<TMVMemTable> table = MVData::DatasetToTempTable(*query);
    ASSERT_EQ(table->RecordCount(), 2);
    ASSERT_EQ(table->ColumnCount(), 3);
    EXPECT_EQ(table->Value(0, QStringLiteral("uf")).toString(), QStringLiteral("PE"));
    EXPECT_EQ(table->Value(1, QStringLiteral("UF_ID")).toInt(), 42);
}

TEST(TOPCP, DescribesTheCurrentOperatorAndCompetence)
{
    TMVApplication &application = TMVApplication::GetInstance();
    // The application object is shared by the whole process, so these values stay set for tests
    // that run later.
    application.SetVar(QStringLiteral("Operadora_ID"), QStringLiteral("123455"));
    application.SetVar(QStringLiteral("Competencia"), QStringLiteral("202401"));
    application.SetVar(QStringLiteral("NOME_OPERADORA"), QStringLiteral("Saúde Boa"));
    application.SetVar(QStringLiteral("cnpj_operadora"), QStringLiteral("11222333000181"));
    TOPCP atual;
    TOPCP::GetOPCPProjetoAtual(atual);
    EXPECT_EQ(atual.OperadoraID, QStringLiteral("123455"));
    EXPECT_EQ(atual.Competencia, QStringLiteral("202401"));
    EXPECT_EQ(atual.RazaoSocial, QStringLiteral("Saúde Boa"));
    EXPECT_EQ(atual.CNPJ, QStringLiteral("11222333000181"));
}
