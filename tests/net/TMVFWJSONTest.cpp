/*
 * Fixes the rules by which values move between JSON text and the program's own types. It covers
 * reading single fields, validating, turning a result list into a table, deciding which parameter
 * texts are embedded as JSON, reading call parameters and writing search options. No server is
 * involved: most tests run a table of inputs against expected outputs, and the search options are
 * also written out and read back.
 */
#include "EMVException.h"
#include "api/TApiSearch.h"
#include "api/TCallParams.h"
#include "api/TMVFWAPIServerRequest.h"
#include "api/TMVFWJSON.h"

#include <QSqlField>
#include <gtest/gtest.h>

TEST(TMVFWJSON, ExtractFieldGivesPlainValuesAndJsonOfContainers)
{
    // The last member has 14 digits, more than 32 bits can hold, and must come back as plain
    // digits and not in exponent form.
    const QString json = QStringLiteral(
        R"({"a":"texto","n":123,"f":1.5,"t":true,"z":null,"o":{"x":1},"l":[1,"b"],"cnpj":11222333000181})");
    const QList<QPair<const char *, const char *>> cases = {
        {"a", "texto"}, {"n", "123"},       {"f", "1.5"},  {"t", "true"},           {"z", ""},
        {"o", R"({"x":1})"}, {"l", R"([1,"b"])"}, {"ausente", ""}, {"cnpj", "11222333000181"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TMVFWJSON::ExtractFieldFromJSON(QString::fromLatin1(c.first), json), QString::fromLatin1(c.second))
            << c.first;
    // Text that is no JSON at all is an error, unlike a field that is merely absent.
    EXPECT_THROW(TMVFWJSON::ExtractFieldFromJSON(QStringLiteral("a"), QStringLiteral("não é json")), EMVException);
}

TEST(TMVFWJSON, ValidateAcceptsAnyJsonValueOnly)
{
    // Bare numbers, strings, true and null count as JSON here, not just objects and arrays. "1,2"
    // fails because it is two values without brackets.
    const QList<QPair<const char *, bool>> cases = {
        {"{}", true},   {"[1,2]", true}, {"123", true}, {"\"x\"", true}, {"null", true}, {"true", true},
        {"", false},    {"1,2", false},  {"{", false},  {"<!DOCTYPE html>", false},      {"abc", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TMVFWJSON::ValidateJSON(QString::fromLatin1(c.first)), c.second) << c.first;
}

TEST(TMVFWJSON, DataSetKeepsTheServersColumnOrderAndTypes)
{
    // The first row explains the expected column types: 10.5 gives Double and true gives Bool,
    // while false and null give text columns. That is why "inativo", which is true in the second
    // row, is read back as the text "true".
    const auto table = TMVFWJSON::JsonToDataSet(QStringLiteral(
        R"({"results":[{"OperadoraID":"123456","valor":10.5,"ativo":true,"inativo":false,"obs":null},)"
        R"({"OperadoraID":"654321","valor":2,"ativo":false,"inativo":true,"obs":"x"}]})"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->ColumnCount(), 5);
    // This is the order in the text. Going through a QJsonObject would sort the names and put
    // "valor" last.
    const QStringList names = {"OperadoraID", "valor", "ativo", "inativo", "obs"};
    const QList<int> types = {QMetaType::QString, QMetaType::Double, QMetaType::Bool, QMetaType::QString,
                              QMetaType::QString};
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(table->Definition().field(i).name(), names.at(i));
        EXPECT_EQ(table->Definition().field(i).metaType().id(), types.at(i)) << names.at(i).toStdString();
    }
    ASSERT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(table->Value(0, "OperadoraID").toString(), "123456");
    EXPECT_DOUBLE_EQ(table->Value(0, "valor").toDouble(), 10.5);
    EXPECT_TRUE(table->Value(0, "obs").isNull());
    EXPECT_EQ(table->Value(1, "inativo").toString(), "true");
    EXPECT_FALSE(table->Value(1, "ativo").toBool());
}

TEST(TMVFWJSON, DataSetRefusals)
{
    // In the third case the first row makes "n" a numeric column, so the "abc" of the second row
    // cannot be stored. In the second case "results" is a string where a list is needed.
    const QList<QPair<const char *, const char *>> cases = {
        {"não é json", "O Json informado é inválido"},
        {R"({"results":"x"})", "O Json informado é inválido"},
        {R"({"results":[{"n":1},{"n":"abc"}]})", "Erro ao tentar salvar o valor do campo"},
    };
    for (const auto &c : cases) {
        try {
            TMVFWJSON::JsonToDataSet(QString::fromUtf8(c.first));
            ADD_FAILURE() << c.first;
        } catch (const EMVException &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.second))) << e.what();
        }
    }
    // An empty list is not an error but gives no table either, so callers have to check the
    // pointer before using it.
    EXPECT_EQ(TMVFWJSON::JsonToDataSet(QStringLiteral(R"({"results":[]})")), nullptr);
}

TEST(TMVFWAPIServerRequest, EmbedsOnlyJsonThatIsNoString)
{
    // Blanks around a value are dropped, so " 42 " is embedded as 42. A quoted text is valid JSON,
    // yet it is not embedded and goes the way of ordinary text.
    const QList<QPair<const char *, const char *>> cases = {
        {"123456", "123456"}, {" 42 ", "42"}, {"true", "true"}, {"null", "null"}, {"{\"a\":1}", "{\"a\":1}"},
        {"[1]", "[1]"},       {"R", ""},      {"\"R\"", ""},    {"1,2", ""},      {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TMVFWAPIServerRequest::EmbeddedJson(QString::fromLatin1(c.first)), QByteArray(c.second)) << c.first;
}

TEST(TCallParams, ReadsMembersWithTypesAndFindsIgnoringCase)
{
    // The blanks inside the first name and value are deliberate: the member must be found as
    // "NOME" and its value must be "Ana".
    const TCallParams params(QStringLiteral(R"({" Nome ":" Ana ","idade":30,"peso":61.5,"ativo":true,"obs":null,"lista":[1,2]})"));
    ASSERT_EQ(params.Count(), 6);
    const TCallParam *nome = params.Find(QStringLiteral("NOME"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->FValueStr, "Ana");
    // A whole number becomes a 64-bit integer, while 61.5 below becomes a Double.
    EXPECT_EQ(params.Find(QStringLiteral("idade"))->FValue.typeId(), QMetaType::LongLong);
    EXPECT_EQ(params.Find(QStringLiteral("peso"))->FValue.typeId(), QMetaType::Double);
    EXPECT_EQ(params.Find(QStringLiteral("ativo"))->FValue.typeId(), QMetaType::Bool);
    EXPECT_EQ(params.Find(QStringLiteral("obs"))->FValueStr, "");
    EXPECT_EQ(params.Find(QStringLiteral("lista"))->FValueStr, "[1,2]");
    EXPECT_FALSE(params.Exists(QStringLiteral("outro")));
}

TEST(TApiSearch, WritesItsMembersInOrderAndReadsThemBack)
{
    TApiSearch search;
    EXPECT_EQ(search.ToJSON(), R"({"fields":"*","filter":"","groupby":"","orderby":"","start":0,"count":200,"responseasarray":false})");
    search.SetFields(QStringLiteral("versao"));
    // The quotation marks must be escaped on writing and restored on reading for the round trip to
    // hold.
    search.SetFilter(QStringLiteral("id = \"lumo\""));
    search.SetCount(5);
    search.SetStart(10);
    search.SetResponseAsArray(true);
    TApiSearch back;
    back.ExtractParams(search.ToJSON());
    // Comparing the two texts covers all the written members at once.
    EXPECT_EQ(back.ToJSON(), search.ToJSON());

    TApiSearch defaults;
    // Starting from 1 shows that reading resets the count: the unusable "9" must lead to the
    // default of 200, neither to 9 nor to the earlier 1. Numbers and flags given as text are not
    // converted.
    defaults.SetCount(1);
    defaults.ExtractParams(QStringLiteral(R"({"fields":null,"count":"9","start":"3","responseasarray":"true"})"));
    EXPECT_EQ(defaults.Fields(), "*");
    EXPECT_EQ(defaults.Count(), 200);
    EXPECT_EQ(defaults.Start(), 0);
    EXPECT_FALSE(defaults.ResponseAsArray());
}
