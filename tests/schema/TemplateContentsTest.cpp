// What a new working database holds: the 24 tables, their keys and cascades,
// generators and triggers, the fixed rows and registers, the identity row and
// the file settings.

#include "TTestDatabase.h"
#include "Tdmdb2.h"
#include "TTestSql.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class TemplateContentsTest : public ::testing::Test
{
protected:
    TTestDatabase FDb;
    // FSql is built from FDb's connection, so FDb must stay declared above it: members are
    // constructed in declaration order and destroyed in reverse.
    TTestSql FSql{FDb.Database()};

    // Collects the first column of a query as a set, so neither row order nor duplicates matter to
    // the caller. Firebird pads the names in its system tables with blanks, and without the trim
    // they would not equal the plain literals they are compared with.
    QSet<QString> Names(const QString &sql) const
    {
        QSet<QString> names;
        for (const QVariantList &row : FSql.Rows(sql))
            names.insert(row.at(0).toString().trimmed());
        return names;
    }
};

struct TTableCount
{
    const char *Table;
    int Rows;
};

// Every table of the schema with its row count in a new file.
constexpr TTableCount CTableCounts[] = {
    {"OPERADORA", 0},        {"OPERADORACOMPETENCIA", 0}, {"OPERADORAOPCAO", 0},
    {"OPCAO", 0},            {"PRESTADOR", 0},            {"PRESTADORVINCULO", 0},
    {"OPERADORAPRESTADOR", 0}, {"PLANO", 0},              {"MOVIMENTO", 0},
    {"MOVIMENTOVINCULO", 0}, {"TIPOMOVIMENTO", 4},        {"CLASSIFICACAO", 3},
    {"RELACAOOPERADORA", 2}, {"TIPOCONTRATUALIZACAO", 2}, {"DISPSERVICO", 2},
    {"TIPOPLANO", 2},
    {"MUNICIPIO", 5572}, // 5,571 IBGE municipalities plus the placeholder 0
    {"UF", 28},              {"PAIS", 247},               {"DBINFO", 1},
    {"DBVERSION", 0},        {"BACKUPCONFIG", 0},         {"PRESTADORTMP", 0},
    {"PRESTADORTMPVINCULO", 0},
    {"REMESSA", 0},          {"REMESSAARQUIVO", 0},       {"REMESSAMOVIMENTO", 0},
    {"REMESSAMOVIMENTOPLANO", 0}, {"REMESSASITUACAO", 0},
};

// Works in both directions: the loop fails on a listed table that is missing or has another row
// count, and the final set comparison fails on a table that exists but is not listed. A schema
// change therefore has to be entered in CTableCounts.
TEST_F(TemplateContentsTest, HasExactlyTheTablesOfTheSchemaWithTheirRowCounts)
{
    QSet<QString> expected;
    for (const TTableCount &table : CTableCounts) {
        expected.insert(QString::fromLatin1(table.Table));
        EXPECT_EQ(FSql.Count(QString::fromLatin1(table.Table)), table.Rows) << table.Table;
    }
    // A set drops duplicates, so this also catches a table listed twice in CTableCounts. Adding a
    // table means changing this number as well as the array.
    EXPECT_EQ(expected.size(), 29);
    EXPECT_EQ(Names("select rdb$relation_name from rdb$relations "
                    "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"),
              expected);
}

TEST_F(TemplateContentsTest, IdentityRowNamesTheProductAndTheSchemaVersion)
{
    const auto rows = FSql.Rows("select dbinfoid, appkey, version, dtlastbackup from dbinfo");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[0][1].toString(), "lumo");
    // The expected version is the program's own constant, so raising it fails here until the
    // template carries the same version.
    EXPECT_EQ(rows[0][2].toString(), Tdmdb2::CurrentVersion);
    EXPECT_TRUE(rows[0][3].isNull());
}

struct TCodeTable
{
    const char *Sql;
    QList<QStringList> Rows; // code, description (when the table has one)
};

TEST_F(TemplateContentsTest, CodeTablesHoldTheirFixedRows)
{
    // Rows are compared as ordered lists, which is why each query sorts by its first column.
    const TCodeTable tables[] = {
        {"select tipomovimento_id, descricao from tipomovimento order by 1",
         {{"A", "Alteração"}, {"E", "Exclusão"}, {"I", "Inclusão"}, {"V", "Vinculação"}}},
        {"select classificacao_id, descricao from classificacao order by 1",
         {{"1", "Assistência Hospitalar"},
          {"2", "Serviço Alta Complexidade"},
          {"3", "Demais Estabelecimentos"}}},
        {"select relacaooperadora_id, descricao from relacaooperadora order by 1",
         {{"C", "Contratualizado"}, {"P", "Próprio"}}},
        {"select tipocontratualizacao_id, descricao from tipocontratualizacao order by 1",
         {{"D", "Direto"}, {"I", "Indireto"}}},
        {"select dispservico_id, descricao from dispservico order by 1",
         {{"P", "Parcial"}, {"T", "Total"}}},
        {"select tipoplano_id from tipoplano order by 1", {{"RPS"}, {"SCPA"}}},
    };
    // Turns each result row into a list of texts, whatever the column count, so the one-column
    // TIPOPLANO query goes through the same comparison as the two-column ones. Nothing is trimmed
    // here: trailing blanks in a stored value would count as a difference.
    for (const TCodeTable &table : tables) {
        QList<QStringList> actual;
        for (const QVariantList &row : FSql.Rows(QString::fromLatin1(table.Sql))) {
            QStringList texts;
            for (const QVariant &value : row)
                texts.append(value.toString());
            actual.append(texts);
        }
        EXPECT_EQ(actual, table.Rows) << table.Sql;
    }
}

// The register file as it is in the source tree: id -> the other fields.
QMap<int, QStringList> ReadRegister(const QString &name)
{
    // LUMO_REGISTER_DIR has to be defined by the build as a string literal, since it is joined to
    // the slash at compile time.
    QFile file(QStringLiteral(LUMO_REGISTER_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + name.toStdString());
    QMap<int, QStringList> rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // Starts at 1 because the first line holds the column headings.
    for (qsizetype index = 1; index < lines.size(); ++index) {
        // Fields are split at every semicolon with no quoting rule, so a name may not contain one.
        // The trim also removes a carriage return left at the line end.
        QStringList fields = lines[index].trimmed().split(';');
        // insert takes the list by reference and copies it only after takeFirst has removed the
        // id. A line "1058;Brasil" is thus stored as 1058 -> {"Brasil"}. A repeated id would
        // replace the earlier row and make the map smaller.
        rows.insert(fields.takeFirst().toInt(), fields);
    }
    return rows;
}

// Builds the same shape as ReadRegister, so a table and its source file can be compared as whole
// maps. The query must select the integer key first and the other columns in the order of the
// file. SQL NULL becomes the marker "<null>", which keeps it apart from an empty string.
QMap<int, QStringList> ReadTable(const TTestSql &sql, const QString &select)
{
    QMap<int, QStringList> rows;
    for (const QVariantList &row : sql.Rows(select)) {
        QStringList fields;
        for (qsizetype column = 1; column < row.size(); ++column)
            fields.append(row[column].isNull() ? QStringLiteral("<null>") : row[column].toString());
        rows.insert(row[0].toInt(), fields);
    }
    return rows;
}

TEST_F(TemplateContentsTest, RegistersHoldEveryRowOfTheirSourceFilesUnchanged)
{
    QMap<int, QStringList> municipios = ReadRegister("municipios.csv");
    // Checked before the comparison so that a short file or a repeated id is reported as such.
    // Together with the placeholder added below, 5571 + 1 gives the 5572 rows expected in
    // CTableCounts.
    ASSERT_EQ(municipios.size(), 5571);
    for (QStringList &fields : municipios)
        fields.append("1058"); // every listed municipality is in Brazil
    // In the placeholder row the name is the four-letter text "null", while the state and country
    // columns are real SQL NULLs, which ReadTable shows as "<null>".
    municipios.insert(0, {"null", "<null>", "<null>"});
    EXPECT_EQ(ReadTable(FSql, "select municipio_id, nome, uf_id, pais_id from municipio"), municipios);

    EXPECT_EQ(ReadTable(FSql, "select uf_id, nome, uf from uf"), ReadRegister("ufs.csv"));
    EXPECT_EQ(ReadTable(FSql, "select pais_id, nome from pais"), ReadRegister("paises.csv"));
}

TEST_F(TemplateContentsTest, RegisterNamesWithApostrophesAndAccentsAreStoredAsWritten)
{
    // These cases repeat part of the register comparison with values written out in the source, so
    // an encoding mistake made alike in reading the file and reading the table would still be
    // seen.
    const struct
    {
        int Code;
        QString Name;
    } cases[] = {
        {1100015, QStringLiteral("Alta Floresta D'Oeste")},
        {4220000, QStringLiteral("Balneário Rincão")},
        {0, QStringLiteral("null")},
    };
    for (const auto &row : cases)
        EXPECT_EQ(FSql.Scalar("select nome from municipio where municipio_id = ?", {row.Code}).toString(),
                  row.Name);
    EXPECT_EQ(FSql.Scalar("select nome from pais where pais_id = 1058").toString(), "Brasil");
    EXPECT_EQ(FSql.Scalar("select uf from uf where uf_id = 54").toString(), "EX");
}

// One single-column foreign key: its constraint name, the table and column that hold it, and the
// table it points to.
struct TForeignKey
{
    const char *Name, *Table, *Column, *Referenced;
};

constexpr TForeignKey CForeignKeys[] = {
    {"FK_OPERADORAOPCAO_1", "OPERADORAOPCAO", "OPERADORA_ID", "OPERADORA"},
    {"FK_PRESTADOR_1", "PRESTADOR", "OPERADORA_ID", "OPERADORA"},
    {"FK_PRESTADOR_2", "PRESTADOR", "CLASSIFICACAO_ID", "CLASSIFICACAO"},
    {"FK_PRESTADOR_3", "PRESTADOR", "RELACAOOPERADORA_ID", "RELACAOOPERADORA"},
    {"FK_PRESTADOR_4", "PRESTADOR", "MUNICIPIO_ID", "MUNICIPIO"},
    {"FK_PRESTADOR_5", "PRESTADOR", "TIPOCONTRATUALIZACAO_ID", "TIPOCONTRATUALIZACAO"},
    {"FK_PRESTADOR_6", "PRESTADOR", "DISPSERVICO_ID", "DISPSERVICO"},
    {"FK_PRESTADORVINCULO_1", "PRESTADORVINCULO", "PRESTADOR_ID", "PRESTADOR"},
    {"FK_PRESTADORVINCULO_2", "PRESTADORVINCULO", "PLANO_ID", "PLANO"},
    {"FK_OPERADORAPRESTADOR_1", "OPERADORAPRESTADOR", "OPERADORA_ID", "OPERADORA"},
    {"FK_OPERADORAPRESTADOR_2", "OPERADORAPRESTADOR", "PRESTADOR_ID", "PRESTADOR"},
    {"FK_PLANO_1", "PLANO", "OPERADORA_ID", "OPERADORA"},
    {"FK_PLANO_2", "PLANO", "TIPOPLANO_ID", "TIPOPLANO"},
    {"FK_MOVIMENTO_1", "MOVIMENTO", "MUNICIPIO_ID", "MUNICIPIO"},
    {"FK_MOVIMENTO_2", "MOVIMENTO", "TIPOMOVIMENTO_ID", "TIPOMOVIMENTO"},
    {"FK_MOVIMENTO_3", "MOVIMENTO", "PRESTADOR_ID", "PRESTADOR"},
    {"FK_MOVIMENTO_4", "MOVIMENTO", "OPERADORACOMPETENCIA_ID", "OPERADORACOMPETENCIA"},
    {"FK_MOVIMENTOVINCULO_1", "MOVIMENTOVINCULO", "PLANO_ID", "PLANO"},
    {"FK_MOVIMENTOVINCULO_2", "MOVIMENTOVINCULO", "MOVIMENTO_ID", "MOVIMENTO"},
    {"FK_PRESTADORTMPVINCULO", "PRESTADORTMPVINCULO", "PRESTADORTMPID", "PRESTADORTMP"},
    {"FK_REMESSAARQUIVO_1", "REMESSAARQUIVO", "REMESSA_ID", "REMESSA"},
    {"FK_REMESSAMOVIMENTO_1", "REMESSAMOVIMENTO", "REMESSA_ID", "REMESSA"},
    {"FK_REMESSAMOVIMENTOPLANO_1", "REMESSAMOVIMENTOPLANO", "REMESSAMOVIMENTO_ID", "REMESSAMOVIMENTO"},
    {"FK_REMESSASITUACAO_1", "REMESSASITUACAO", "REMESSA_ID", "REMESSA"},
};

TEST_F(TemplateContentsTest, EveryForeignKeyCascadesOnUpdateAndDelete)
{
    // Starts from the referential constraints and finds the owning table through the constraint's
    // own name, the referenced table through the unique constraint it points to, and the column
    // through the index behind the key. The result is keyed by constraint name, so the order of
    // the rows has no effect.
    QMap<QString, QStringList> actual;
    for (const QVariantList &row : FSql.Rows(
             "select rc.rdb$constraint_name, fk.rdb$relation_name, s.rdb$field_name, "
             "pk.rdb$relation_name, rc.rdb$update_rule, rc.rdb$delete_rule "
             "from rdb$ref_constraints rc "
             "join rdb$relation_constraints fk on fk.rdb$constraint_name = rc.rdb$constraint_name "
             "join rdb$relation_constraints pk on pk.rdb$constraint_name = rc.rdb$const_name_uq "
             "join rdb$index_segments s on s.rdb$index_name = fk.rdb$index_name")) {
        QStringList fields;
        for (qsizetype column = 1; column < row.size(); ++column)
            fields.append(row[column].toString().trimmed());
        actual.insert(row[0].toString().trimmed(), fields);
    }
    QMap<QString, QStringList> expected;
    // Both rules are expected to be CASCADE for every key, so they are filled in here and not
    // repeated in CForeignKeys.
    for (const TForeignKey &key : CForeignKeys)
        expected.insert(key.Name, {key.Table, key.Column, key.Referenced, "CASCADE", "CASCADE"});
    // Whole maps are compared, so a foreign key missing from CForeignKeys fails as surely as one
    // missing from the database.
    EXPECT_EQ(actual, expected);
}

TEST_F(TemplateContentsTest, UniqueIndexesBesideThePrimaryKeys)
{
    // Maps index name to "TABLE(COL,COL)". The "not exists" condition leaves out indexes that back
    // a constraint, such as a declared primary key, so only unique indexes created on their own
    // remain.
    QMap<QString, QString> actual;
    for (const QVariantList &row : FSql.Rows(
             "select i.rdb$index_name, i.rdb$relation_name, list(trim(s.rdb$field_name), ',') "
             "from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
             "where i.rdb$unique_flag = 1 and coalesce(i.rdb$system_flag, 0) = 0 "
             "and not exists (select 1 from rdb$relation_constraints c "
             "                where c.rdb$index_name = i.rdb$index_name) "
             "group by 1, 2"))
        actual.insert(row[0].toString().trimmed(),
                      row[1].toString().trimmed() + "(" + row[2].toString() + ")");
    // LIST promises no order, so the columns are sorted before comparing:
    // "PLANO(TIPOPLANO_ID,CODIGOPLANO,OPERADORA_ID)" loses its wrapping, is split at the commas
    // and comes out alphabetical. The search text includes the parenthesis, which leaves the PLANO
    // inside TIPOPLANO_ID alone. A missing index gives an empty string and fails the comparison.
    QStringList plano = actual.value("PLANO_PKEY").remove("PLANO(").remove(")").split(',');
    plano.sort();
    EXPECT_EQ(plano, QStringList({"CODIGOPLANO", "OPERADORA_ID", "TIPOPLANO_ID"}));
    EXPECT_EQ(actual.value("PLANO_IDX0"), actual.value("PLANO_PKEY"));
    EXPECT_EQ(actual.value("DBINFO_PKEY"), "DBINFO(DBINFOID)");
    // PLANO_PKEY, PLANO_IDX0 and DBINFO_PKEY are the whole set; another stand-alone unique index
    // fails here.
    EXPECT_EQ(actual.size(), 3);
}

TEST_F(TemplateContentsTest, GeneratorsExistAtZero)
{
    const QSet<QString> generators = {"PRESTADORVINCULO_ID_GEN0", "MOVIMENTOVINCULO_ID_GEN1",
                                      "PRESTADORTMPVINCULO_PTMPV_GEN", "MOVIMENTO_ID_GEN", "REMESSA_GEN",
                                      "REMESSAARQUIVO_GEN", "REMESSAMOVIMENTO_GEN", "REMESSAMOVIMENTOPLANO_GEN",
                                      "REMESSASITUACAO_GEN"};
    EXPECT_EQ(Names("select rdb$generator_name from rdb$generators "
                    "where coalesce(rdb$system_flag, 0) = 0"),
              generators);
    // A step of 0 makes gen_id return the current value without advancing it. The name is put into
    // the text because SQL parameters can stand for values only, not for identifiers.
    for (const QString &generator : generators)
        EXPECT_EQ(FSql.Scalar(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(generator)).toInt(), 0)
            << generator.toStdString();
}

TEST_F(TemplateContentsTest, LinkTablesHaveOneActiveBeforeInsertTriggerEach)
{
    // All user triggers are read, not just the three expected ones, so an extra trigger on another
    // table also fails the test.
    QMap<QString, QStringList> actual;
    for (const QVariantList &row : FSql.Rows(
             "select rdb$trigger_name, rdb$relation_name, rdb$trigger_type, rdb$trigger_sequence, "
             "rdb$trigger_inactive from rdb$triggers where coalesce(rdb$system_flag, 0) = 0"))
        actual.insert(row[0].toString().trimmed(),
                      {row[1].toString().trimmed(), row[2].toString(), row[3].toString(), row[4].toString()});
    // Type 1 is "before insert"; position 0; 0 = active.
    const QMap<QString, QStringList> expected = {
        {"BI_PRESTADORVINCULO_ID0", {"PRESTADORVINCULO", "1", "0", "0"}},
        {"BI_MOVIMENTOVINCULO_ID1", {"MOVIMENTOVINCULO", "1", "0", "0"}},
        {"BI_PTMPV_PRESTADORTMPVINCULOID", {"PRESTADORTMPVINCULO", "1", "0", "0"}},
    };
    EXPECT_EQ(actual, expected);
}

TEST(TemplateFileTest, FileSettingsAreDialect3Utf8Page4096WithForcedWrites)
{
    // The fixture's object is built with default arguments, so this test makes its own with
    // AsTemplate. With Unforced the flag would read 0 and say nothing about what the template file
    // itself stores.
    TTestDatabase db(TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::Yes,
                     TTestDatabase::TWrites::AsTemplate);
    TTestSql sql(db.Database());
    const auto rows = sql.Rows("select mon$sql_dialect, mon$page_size, mon$forced_writes from mon$database");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 3);
    EXPECT_EQ(rows[0][1].toInt(), 4096);
    EXPECT_EQ(rows[0][2].toInt(), 1);
    EXPECT_EQ(sql.Scalar("select rdb$character_set_name from rdb$database").toString().trimmed(), "UTF8");
}

TEST_F(TemplateContentsTest, EveryTextColumnIsUtf8)
{
    // The common tail of both queries: a select list goes in front and further conditions can be
    // added behind. Field types 14 and 37 are Firebird's CHAR and VARCHAR, so text blobs are not
    // covered.
    const QString textColumns =
        "from rdb$relation_fields rf "
        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
        "where coalesce(r.rdb$system_flag, 0) = 0 and f.rdb$field_type in (14, 37)";
    // Guards the next check, which expects an empty result and would also pass if the joins
    // matched no columns at all.
    EXPECT_GT(FSql.Scalar("select count(*) " + textColumns).toInt(), 100);
    // Character set 4 is UTF8. "is distinct from" also reports a column whose character set is
    // null, which a plain "<>" would pass over. The offending columns appear as TABLE.COLUMN in
    // the failure message.
    EXPECT_EQ(Names("select trim(rf.rdb$relation_name) || '.' || trim(rf.rdb$field_name) " + textColumns
                    + " and f.rdb$character_set_id is distinct from 4"),
              QSet<QString>());
}

TEST_F(TemplateContentsTest, CarriesNoViewsProceduresExceptionsDomainsOrChecks)
{
    // Firebird creates an internal domain with a name starting with RDB$ for a column declared
    // without one, so the domain query counts only names that do not start that way.
    const char *queries[] = {
        "select count(*) from rdb$relations where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is not null",
        "select count(*) from rdb$procedures where coalesce(rdb$system_flag, 0) = 0",
        "select count(*) from rdb$exceptions where coalesce(rdb$system_flag, 0) = 0",
        "select count(*) from rdb$fields where coalesce(rdb$system_flag, 0) = 0 "
        "and rdb$field_name not starting with 'RDB$'",
        "select count(*) from rdb$relation_constraints where rdb$constraint_type = 'CHECK'",
    };
    for (const char *query : queries)
        EXPECT_EQ(FSql.Scalar(query).toInt(), 0) << query;
}

} // namespace
