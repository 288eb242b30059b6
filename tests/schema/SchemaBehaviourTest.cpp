// How the schema of a new working database behaves: the cascades the program
// relies on instead of deleting children itself, the link keys filled by
// triggers, the unique plan index, the placeholder municipality and UTF-8 text.

#include "TTestDatabase.h"
#include "TTestSql.h"

#include <QSqlDatabase>
#include <ostream>
#include <gtest/gtest.h>

namespace {

// Two operators, each with options, competences, providers, plans, provider
// links, movements and movement links. Operator 123456 also has movements
// without a registered provider (2 and 3).
void SeedTwoOperators(const TTestSql &sql)
{
    // Parents come before the rows that refer to them, or the foreign keys would refuse the
    // inserts. The link rows of providers and movements leave out their own key, which the
    // triggers fill. Changing any row here means working out CSeeded and the expected counts of
    // the cascade cases again.
    const char *statements[] = {
        "insert into operadora (operadora_id, cnpj, nome) values ('123456', '11222333000181', 'Operadora Um')",
        "insert into operadora (operadora_id, cnpj, nome) values ('654321', '44555666000199', 'Operadora Dois')",
        "insert into operadoraopcao (operadora_id, municipio_id) values ('123456', 1100015)",
        "insert into operadoraopcao (operadora_id, municipio_id) values ('654321', 0)",
        "insert into operadoracompetencia values (1, '123456', '201307', 1, 'N', 'N', 'N')",
        "insert into operadoracompetencia values (2, '123456', '201308', 1, 'N', 'N', 'N')",
        "insert into operadoracompetencia values (3, '654321', '201307', 1, 'N', 'N', 'N')",
        "insert into prestador (prestador_id, operadora_id, cnpjcpf, municipio_id, classificacao_id, "
        "relacaooperadora_id, tipocontratualizacao_id, dispservico_id) "
        "values (1, '123456', '11111111000191', 1100015, '1', 'P', 'D', 'T')",
        "insert into prestador (prestador_id, operadora_id, cnpjcpf, municipio_id) "
        "values (2, '654321', '22222222000191', 4220000)",
        "insert into plano (plano_id, tipoplano_id, operadora_id, codigoplano) values (1, 'RPS', '123456', '100')",
        "insert into plano (plano_id, tipoplano_id, operadora_id, codigoplano) values (2, 'SCPA', '123456', '200')",
        // Same type and code as plan 1, for another operator: allowed.
        "insert into plano (plano_id, tipoplano_id, operadora_id, codigoplano) values (3, 'RPS', '654321', '100')",
        "insert into prestadorvinculo (prestador_id, plano_id) values (1, 1)",
        "insert into prestadorvinculo (prestador_id, plano_id) values (1, 2)",
        "insert into prestadorvinculo (prestador_id, plano_id) values (2, 3)",
        "insert into operadoraprestador values (1, '123456', 1)",
        "insert into operadoraprestador values (2, '654321', 2)",
        "insert into movimento (movimento_id, operadoracompetencia_id, tipomovimento_id, prestador_id, "
        "municipio_id) values (1, 1, 'I', 1, 1100015)",
        "insert into movimento (movimento_id, operadoracompetencia_id, tipomovimento_id, prestador_id, "
        "municipio_id) values (2, 2, 'V', null, 0)",
        "insert into movimento (movimento_id, operadoracompetencia_id, tipomovimento_id, prestador_id, "
        "municipio_id) values (3, 1, 'E', null, 0)",
        "insert into movimento (movimento_id, operadoracompetencia_id, tipomovimento_id, prestador_id, "
        "municipio_id) values (4, 3, 'I', 2, 4220000)",
        "insert into movimentovinculo (movimento_id, plano_id) values (1, 1)",
        "insert into movimentovinculo (movimento_id, plano_id) values (2, 2)",
        "insert into movimentovinculo (movimento_id, plano_id) values (3, 1)",
        "insert into movimentovinculo (movimento_id, plano_id) values (4, 3)",
    };
    for (const char *statement : statements)
        sql.Exec(statement);
}

// Row counts after a delete, in this table order.
constexpr const char *CCountedTables[] = {
    "OPERADORA", "OPERADORACOMPETENCIA", "OPERADORAOPCAO", "PRESTADOR", "PLANO",
    "PRESTADORVINCULO", "OPERADORAPRESTADOR", "MOVIMENTO", "MOVIMENTOVINCULO",
};

// One delete and the row counts it must leave. Counts has one number for each entry of
// CCountedTables, in the same order; the comparison goes by position, so a table added there needs
// a number in CSeeded and in every case.
struct TCascadeCase
{
    const char *Name;
    const char *Delete;
    std::vector<int> Counts;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. It makes
// a failure show the case's name instead of the bytes of the struct.
void PrintTo(const TCascadeCase &value, std::ostream *out)
{
    *out << value.Name;
}

// As seeded:                                  op comp opc prest plano pv opp mov mv
const std::vector<int> CSeeded = {2, 3, 2, 2, 3, 3, 2, 4, 4};

// Competence 1 takes movements 1 and 3 with it, so movements fall from 4 to 2 and their plan links
// from 4 to 2. Provider 1 takes its two plan links, its operator link and movement 1 with that
// movement's link. Plan 1 takes one provider link and the links of movements 1 and 3, but the
// movements themselves stay at 4.
const TCascadeCase CCascadeCases[] = {
    // Providers, plans, options and their links go; competences have no key
    // to the operator; movements without a provider stay, their plan links go.
    {"Operator", "delete from operadora where operadora_id = '123456'", {1, 3, 1, 1, 1, 1, 1, 3, 1}},
    {"Competence", "delete from operadoracompetencia where operadoracompetencia_id = 1", {2, 2, 2, 2, 3, 3, 2, 2, 2}},
    {"Provider", "delete from prestador where prestador_id = 1", {2, 3, 2, 1, 3, 1, 1, 3, 3}},
    {"Plan", "delete from plano where plano_id = 1", {2, 3, 2, 2, 2, 2, 2, 4, 2}},
    {"Movement", "delete from movimento where movimento_id = 1", {2, 3, 2, 2, 3, 3, 2, 3, 3}},
};

class CascadeTest : public ::testing::TestWithParam<TCascadeCase>
{
protected:
    TTestDatabase FDb;
    TTestSql FSql{FDb.Database()};

    // Walks CCountedTables in order, which is what lets the result be compared directly with
    // CSeeded and with a case's Counts.
    std::vector<int> Counts() const
    {
        std::vector<int> counts;
        for (const char *table : CCountedTables)
            counts.push_back(FSql.Count(table));
        return counts;
    }
};

TEST_P(CascadeTest, OneDeleteRemovesEverythingThatRefersToTheRow)
{
    SeedTwoOperators(FSql);
    // Checks the starting point first: if the seed had gone wrong, the counts after the delete
    // would prove nothing about the cascade.
    ASSERT_EQ(Counts(), CSeeded);
    FSql.Exec(GetParam().Delete);
    EXPECT_EQ(Counts(), GetParam().Counts);
}

// The case's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Deletes, CascadeTest, ::testing::ValuesIn(CCascadeCases),
                         [](const auto &info) { return std::string(info.param.Name); });

class SchemaBehaviourTest : public ::testing::Test
{
protected:
    TTestDatabase FDb;
    TTestSql FSql{FDb.Database()};
};

// Complements the counts of the "Operator" case, which can't tell which rows are left: here the
// keys themselves are compared.
TEST_F(SchemaBehaviourTest, DeletingAnOperatorLeavesTheOtherOperatorsRowsUntouched)
{
    SeedTwoOperators(FSql);
    FSql.Exec("delete from operadora where operadora_id = '123456'");
    EXPECT_EQ(FSql.Rows("select prestador_id from prestador"), QList<QVariantList>({{2}}));
    EXPECT_EQ(FSql.Rows("select plano_id from plano"), QList<QVariantList>({{3}}));
    EXPECT_EQ(FSql.Rows("select movimento_id, plano_id from movimentovinculo"), QList<QVariantList>({{4, 3}}));
    // Movement 1 went with provider 1. Movements 2 and 3 belong to competences of the deleted
    // operator, yet stay because they name no provider; 4 is the other operator's.
    EXPECT_EQ(FSql.Rows("select movimento_id from movimento order by 1"), QList<QVariantList>({{2}, {3}, {4}}));
}

TEST_F(SchemaBehaviourTest, ChangingAKeyCarriesItsChildrenAlong)
{
    SeedTwoOperators(FSql);
    // The new key is one no seeded operator has, so the rows counted under it below can only have
    // been carried over by the update.
    FSql.Exec("update operadora set operadora_id = '123455' where operadora_id = '123456'");
    // Plan 1 is used by one provider link and by the links of movements 1 and 3, hence the 1 and
    // the 2 expected for plan 10. It also belongs to the operator renamed above, so it goes
    // through both changes.
    FSql.Exec("update plano set plano_id = 10 where plano_id = 1");
    const struct
    {
        const char *Sql;
        int Rows;
    } checks[] = {
        {"select count(*) from prestador where operadora_id = '123455'", 1},
        {"select count(*) from plano where operadora_id = '123455'", 2},
        {"select count(*) from operadoraopcao where operadora_id = '123455'", 1},
        {"select count(*) from operadoraprestador where operadora_id = '123455'", 1},
        {"select count(*) from prestadorvinculo where plano_id = 10", 1},
        {"select count(*) from movimentovinculo where plano_id = 10", 2},
    };
    for (const auto &check : checks)
        EXPECT_EQ(FSql.Scalar(check.Sql).toInt(), check.Rows) << check.Sql;
}

// The names are kept apart because they follow no common pattern across the three tables: neither
// the key column nor the generator can be derived from the table's name.
struct TLinkTable
{
    const char *Table, *Key, *Generator, *InsertWithoutKey, *InsertWithKey100;
};

TEST_F(SchemaBehaviourTest, LinkKeysComeFromTheGeneratorUnlessGiven)
{
    const TLinkTable tables[] = {
        {"PRESTADORVINCULO", "PRESTADORVINCULO_ID", "PRESTADORVINCULO_ID_GEN0",
         "insert into prestadorvinculo (prestador_id, plano_id) values (null, null)",
         "insert into prestadorvinculo (prestadorvinculo_id) values (100)"},
        {"MOVIMENTOVINCULO", "MOVIMENTOVINCULO_ID", "MOVIMENTOVINCULO_ID_GEN1",
         "insert into movimentovinculo (movimento_id, plano_id) values (null, null)",
         "insert into movimentovinculo (movimentovinculo_id) values (100)"},
        {"PRESTADORTMPVINCULO", "PRESTADORTMPVINCULOID", "PRESTADORTMPVINCULO_PTMPV_GEN",
         "insert into prestadortmpvinculo (operadoraid, codigoplano) values ('123456', 'X')",
         "insert into prestadortmpvinculo (prestadortmpvinculoid, operadoraid) values (100, '123456')"},
    };
    // The two inserts without a key get 1 and 2, the given 100 is kept as it is, and the last
    // insert gets 3. A given key must not move the generator, otherwise the last row would not be
    // 3.
    for (const TLinkTable &table : tables) {
        SCOPED_TRACE(table.Table);
        FSql.Exec(table.InsertWithoutKey);
        FSql.Exec(table.InsertWithoutKey);
        FSql.Exec(table.InsertWithKey100);
        FSql.Exec(table.InsertWithoutKey);
        // Table, column and generator names can't be bound as parameters, so they are put into the
        // text. The order by makes the list independent of the order in which rows are stored.
        const auto keys = FSql.Rows(QStringLiteral("select %1 from %2 order by 1").arg(table.Key, table.Table));
        EXPECT_EQ(keys, QList<QVariantList>({{1}, {2}, {3}, {100}}));
        // A step of 0 reads the generator without moving it; 3 confirms that it moved once for
        // each insert without a key and not for the one with 100.
        EXPECT_EQ(FSql.Scalar(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(table.Generator)).toInt(), 3);
    }
}

TEST_F(SchemaBehaviourTest, OnePlanPerTypeAndCodeWithinAnOperator)
{
    SeedTwoOperators(FSql);
    // Repeats type, operator and code of plan 1 under a free plan_id, so the primary key can't be
    // the reason for the refusal.
    EXPECT_FALSE(FSql.TryExec("insert into plano (plano_id, tipoplano_id, operadora_id, codigoplano) "
                              "values (4, 'RPS', '123456', '100')"));
    // Code '100' again for the same operator, but with the other type: the type is part of what
    // must be unique.
    EXPECT_TRUE(FSql.TryExec("insert into plano (plano_id, tipoplano_id, operadora_id, codigoplano) "
                             "values (5, 'SCPA', '123456', '100')"))
        << FSql.LastError().toStdString();
    // Code '300' is free for this operator, which leaves the unknown type as the reason for the
    // refusal.
    EXPECT_FALSE(FSql.TryExec("insert into plano (plano_id, tipoplano_id, operadora_id, codigoplano) "
                              "values (6, 'XYZ', '123456', '300')"))
        << "a plan type outside the code table";
}

TEST_F(SchemaBehaviourTest, MunicipalityZeroPassesTheForeignKeysAnUnknownOneDoesNot)
{
    // The operator and the competence must exist first, or the inserts below would fail on those
    // keys and not on the municipality.
    FSql.Exec("insert into operadora (operadora_id, cnpj, nome) values ('123456', '11222333000181', 'Um')");
    FSql.Exec("insert into operadoracompetencia (operadoracompetencia_id, operadora_id) values (1, '123456')");
    const struct
    {
        const char *Sql;
        int Municipio;
        bool Accepted;
    } cases[] = {
        {"insert into prestador (prestador_id, operadora_id, municipio_id) values (1, '123456', ?)", 0, true},
        {"insert into prestador (prestador_id, operadora_id, municipio_id) values (2, '123456', ?)", 9999999, false},
        {"insert into movimento (movimento_id, operadoracompetencia_id, tipomovimento_id, municipio_id) "
         "values (1, 1, 'I', ?)", 0, true},
        {"insert into movimento (movimento_id, operadoracompetencia_id, tipomovimento_id, municipio_id) "
         "values (2, 1, 'I', ?)", 9999999, false},
    };
    // Each pair uses a new key for its refused row, so 9999999 is the only difference that matters
    // between it and the accepted one. The municipality is bound to the single placeholder of each
    // statement.
    for (const auto &insert : cases)
        EXPECT_EQ(FSql.TryExec(insert.Sql, {insert.Municipio}), insert.Accepted)
            << insert.Sql << " municipio " << insert.Municipio << ": " << FSql.LastError().toStdString();
}

TEST_F(SchemaBehaviourTest, AccentedTextRoundTripsAndLengthsCountCharacters)
{
    // Mixes characters of one, two and three bytes in UTF-8 (the dash and the euro sign take
    // three), so a wrong character set on either way would change the text or its length.
    const QString name = QStringLiteral("Ação Saúde São João D'Oeste Ltda – Ç ü ñ €");
    FSql.Exec("insert into operadora (operadora_id, cnpj, nome) values ('123456', '1', ?)", {name});
    EXPECT_EQ(FSql.Scalar("select nome from operadora where operadora_id = '123456'").toString(), name);
    // Looks the row up by the name, which tests the text as a parameter in a comparison and not
    // only as a stored value.
    EXPECT_EQ(FSql.Scalar("select operadora_id from operadora where nome = ?", {name}).toString(), "123456");
    // Has no where clause, so it must run while the table holds this one row, before the inserts
    // below. QString counts UTF-16 units, which equals the number of characters here because none
    // of them needs a surrogate pair.
    EXPECT_EQ(FSql.Scalar("select char_length(nome) from operadora").toInt(), name.size());

    // NOME is VARCHAR(60): sixty two-byte characters fit, sixty-one do not.
    EXPECT_TRUE(FSql.TryExec("insert into operadora (operadora_id, cnpj, nome) values ('000001', '1', ?)",
                             {QString(60, QChar(u'ç'))}))
        << FSql.LastError().toStdString();
    EXPECT_FALSE(FSql.TryExec("insert into operadora (operadora_id, cnpj, nome) values ('000002', '1', ?)",
                              {QString(61, QChar(u'ç'))}));
}

TEST_F(SchemaBehaviourTest, AnyUserNameMayReadAndWrite)
{
    // Derived from the fixture's own connection name, so the second connection does not replace
    // the first in Qt's list.
    const QString name = FDb.ConnectionName() + "-other-user";
    {
        // The handles live in this scope so that they are gone before removeDatabase takes the
        // name away.
        QSqlDatabase other = QSqlDatabase::addDatabase("QIBASE", name);
        other.setDatabaseName(FDb.Path());
        other.setUserName("OPERADOR");
        other.setConnectOptions(TTestDatabase::ConnectOptions());
        ASSERT_TRUE(other.open());
        TTestSql sql(other);
        // Nothing in this test fills MUNICIPIO, so the rows read here are those a new database
        // comes with.
        EXPECT_EQ(sql.Count("MUNICIPIO"), 5572);
        EXPECT_TRUE(sql.TryExec("insert into prestadorvinculo (prestador_id, plano_id) values (null, null)"))
            << sql.LastError().toStdString();
        EXPECT_TRUE(sql.TryExec("insert into opcao (opcao_id, tema) values (1, 'Claro')"))
            << sql.LastError().toStdString();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Read through the fixture's connection, so the 1 shows that the other user's insert was
    // committed and is visible outside its own connection.
    EXPECT_EQ(FSql.Count("PRESTADORVINCULO"), 1);
}

} // namespace
