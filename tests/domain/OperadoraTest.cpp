/*
 * Checks the operator's record from typed key to saved row. The first tests call the BLL alone,
 * without a database: the padding of the key, then the rules and the alerts they leave. The others
 * use the fixture's working file to store an operator through its DAL and to edit it together with
 * one of its competences, where loading, changing, checking and saving follow in that order.
 */
#include "OperadoraFixture.h"

#include "operadora/TEditarOperadora.h"
#include "operadora/TOperadoraBLL.h"
#include "operadora/TOperadoraDAL.h"

namespace
{

TOperadora Operadora(const QString &id, const QString &cnpj, const QString &nome)
{
    TOperadora operadora;
    operadora.SetOperadora_ID(id);
    operadora.SetCNPJ(cnpj);
    operadora.SetNome(nome);
    return operadora;
}

} // namespace

// The key is trimmed, and if it is all digits it is brought to six: 1234 gains two zeros and
// 0001234 loses one. Seven significant digits stay as they are, for the rules to refuse, and text
// with anything but digits is only trimmed.
TEST(OperadoraBLL, AtribuirZerosPadsOnlyNumbers)
{
    const struct {
        const char *digitado;
        const char *esperado;
    } casos[] = {
        { "1234", "001234" },
        { " 1234 ", "001234" },
        { "123455", "123455" },
        { "0001234", "001234" },
        { "12-34", "12-34" },
        { " abc ", "abc" },
        { "", "" },
        { "1234567", "1234567" },
    };
    for (const auto &caso : casos)
        EXPECT_EQ(TOperadoraBLL::AtribuirZerosOperadora_ID(QString::fromUtf8(caso.digitado)),
            QString::fromUtf8(caso.esperado))
            << caso.digitado;
}

// The alerts are compared as ordered lists, so moving a rule breaks this test. An empty key gives
// two alerts, missing and invalid, while an empty CNPJ gives only the missing one. The mask leaves
// blanks for absent digits, which is why 12345 appears with nothing after the hyphen.
TEST(OperadoraBLL, RulesInOrder)
{
    const struct {
        const char *nome;
        TOperadora operadora;
        QStringList esperado;
    } casos[] = {
        { "valid", Operadora("123455", "11222333000181", "OPERADORA BOA"), {} },
        { "nothing informed", Operadora("", "", ""),
            { "O CNPJ não foi informado.", "A razão social não foi informado.",
                "O Registro ANS não foi informado.",
                "O Registro ANS é inválido.\r\nRegistro ANS:      - " } },
        { "wrong check digits", Operadora("123454", "11222333000182", "OPERADORA BOA"),
            { "O Registro ANS é inválido.\r\nRegistro ANS: 12345-4",
                "O CNPJ é inválido.\r\nCNPJ: 11.222.333/0001-82" } },
        { "one-word name", Operadora("123455", "11222333000181", "OPERADORA"),
            { "Razão Social deve ter mais de uma palavra." } },
        { "five-digit key", Operadora("12345", "11222333000181", "OPERADORA BOA"),
            { "O Registro ANS é inválido.\r\nRegistro ANS: 12345- " } },
    };
    for (const auto &caso : casos) {
        TOperadoraBLL bll;
        const bool valido = bll.IsValid(caso.operadora);
        EXPECT_EQ(OperadoraFixture::Textos(bll.GetAlertList()), caso.esperado) << caso.nome;
        EXPECT_EQ(valido, caso.esperado.isEmpty()) << caso.nome;
    }
}

// The base class applies only presence and length: 7 characters against 6 for the key and 61
// against 60 for the name. The labels it uses differ from the wording of the rules above.
TEST(OperadoraBLL, GeneratedRulesUseTheLabels)
{
    TOperadoraBaseBLL base;
    base.IsValid(Operadora("1234567", "", QString(61, QLatin1Char('A'))), true);
    EXPECT_EQ(OperadoraFixture::Textos(base.GetAlertList()),
        QStringList({ "O tamanho máximo para o campo \"Código\" deve ser 6 caracteres.",
            "O campo \"CNPJ\" deve ser preenchido.",
            "O tamanho máximo para o campo \"Nome\" deve ser 60 caracteres." }));
}

using OperadoraDALTest = OperadoraFixture;

TEST_F(OperadoraDALTest, InsertFindUpdate)
{
    TOperadoraDAL dal;
    EXPECT_FALSE(dal.Exists(QStringLiteral("123455")));
    EXPECT_EQ(dal.Find(QStringLiteral("123455")), nullptr);

    // The apostrophe and the accents must survive the round trip, which they would not if the name
    // were pasted into the SQL text.
    dal.Insert(Operadora("123455", "11222333000181", "D'ÁVILA SAÚDE"));
    ASSERT_TRUE(dal.Exists(QStringLiteral("123455")));
    auto lida = dal.Find(QStringLiteral("123455"));
    ASSERT_NE(lida, nullptr);
    EXPECT_EQ(lida->Nome(), QStringLiteral("D'ÁVILA SAÚDE"));
    EXPECT_EQ(lida->CNPJ(), QStringLiteral("11222333000181"));

    dal.Update(Operadora("123455", "99888777000166", "NOVO NOME"));
    lida = dal.Find(QStringLiteral("123455"));
    ASSERT_NE(lida, nullptr);
    EXPECT_EQ(lida->Nome(), QStringLiteral("NOVO NOME"));
    EXPECT_EQ(lida->CNPJ(), QStringLiteral("99888777000166"));
    // Still one row: Update changed the existing operator by its key and did not add another.
    EXPECT_EQ(Sql().Count(QStringLiteral("Operadora")), 1);
}

TEST_F(OperadoraDALTest, EditingTheOperatorAndItsCompetence)
{
    InserirOperadora(QStringLiteral("123455"), QStringLiteral("NOME ANTIGO"));
    InserirOperadora(QStringLiteral("010031"));
    InserirCompetencia(4, QStringLiteral("123455"), QStringLiteral("202401"), 2);

    TEditarOperadora edicao;
    // Competence 4 exists but belongs to 123455. Loading must fail unless the operator exists and
    // owns the competence, or one operator's competence could be edited under another.
    EXPECT_FALSE(edicao.Carregar(QStringLiteral("010031"), 4)); // not that operator's competence
    EXPECT_FALSE(edicao.Carregar(QStringLiteral("999999"), 4));
    ASSERT_TRUE(edicao.Carregar(QStringLiteral("123455"), 4));
    EXPECT_EQ(edicao.Competencia().Lote(), 2);

    // The edition applies the operator's own rules, so a one-word name stops it before anything is
    // saved.
    edicao.Operadora().SetNome(QStringLiteral("NOME"));
    EXPECT_FALSE(edicao.IsValid());
    EXPECT_EQ(Textos(edicao.GetAlertList()),
        QStringList({ "Razão Social deve ter mais de uma palavra." }));

    edicao.Operadora().SetNome(QStringLiteral("NOME NOVO"));
    // A change on each of the two objects shows that one Salvar writes both rows. The inclusion
    // flag was not touched and must still be N afterwards.
    edicao.Competencia().SetIsencaoOnusAlteracao(QStringLiteral("S"));
    ASSERT_TRUE(edicao.IsValid());
    edicao.Salvar();
    EXPECT_EQ(Sql().Scalar("select Nome from Operadora where Operadora_ID = '123455'").toString(),
        QStringLiteral("NOME NOVO"));
    EXPECT_EQ(Sql().Rows("select Competencia, Lote, IsencaoOnusInclusao, IsencaoOnusAlteracao from "
                         "OperadoraCompetencia"),
        QList<QVariantList>({ { "202401", 2, "N", "S" } }));
}
