/*
 * Exercises the model behind the new competence dialog: the lists it offers, the values it starts
 * with, its validation and its saving. A test fills the values through Dados(), calls IsValid,
 * which collects messages in the alert list, and calls Salvar after a successful check. Saving
 * stores both the operator and the competence, so the results are verified in both tables.
 */
#include "OperadoraFixture.h"

#include "competencia/TNovaCompetencia.h"
#include "competencia/TOperadoraCompetenciaDAL.h"
#include "operadora/TOperadoraDAL.h"

namespace
{

class CompetenciaNovaTest : public OperadoraFixture
{
protected:
    // Builds a dialog that passes validation unless an argument spoils it. Iniciar gets key 0 and
    // a fixed date first, because it fills the same fields that are then overwritten; called later
    // it would undo them. The exemption flags stay as Iniciar left them.
    TNovaCompetencia Preenchida(const QString &registro, const QString &competencia,
        const QString &lote, const QString &nome = QStringLiteral("OPERADORA NOVA"))
    {
        TNovaCompetencia nova;
        nova.Iniciar(0, QDate(2024, 5, 10));
        nova.Dados().Operadora_ID = registro;
        nova.Dados().CNPJ = QStringLiteral("11222333000181");
        nova.Dados().Nome = nome;
        nova.Dados().Competencia = competencia;
        nova.Dados().Lote = lote;
        return nova;
    }
};

} // namespace

TEST(NovaCompetenciaListas, CompetencesBatchesAndTheCurrentMonth)
{
    const QStringList competencias = TNovaCompetencia::ListaCompetencias();
    ASSERT_EQ(competencias.size(), 210);
    EXPECT_EQ(competencias.first(), QStringLiteral("2013/07"));
    EXPECT_EQ(competencias.last(), QStringLiteral("2030/12"));

    // The day does not matter, just year and month. Counting from 2013/07 as 0, 2024/05 lies at 11
    // * 12 - 2 = 130 and 2030/12 at 209. A month outside the list gives -1.
    EXPECT_EQ(TNovaCompetencia::IndiceCompetencia(QDate(2013, 7, 31)), 0);
    EXPECT_EQ(
        TNovaCompetencia::IndiceCompetencia(QDate(2024, 5, 1)), competencias.indexOf("2024/05"));
    EXPECT_EQ(TNovaCompetencia::IndiceCompetencia(QDate(2030, 12, 31)), 209);
    EXPECT_EQ(TNovaCompetencia::IndiceCompetencia(QDate(2013, 6, 30)), -1);
    EXPECT_EQ(TNovaCompetencia::IndiceCompetencia(QDate(2031, 1, 1)), -1);

    const QStringList lotes = TNovaCompetencia::ListaLotes();
    ASSERT_EQ(lotes.size(), 60);
    EXPECT_EQ(lotes.first(), QStringLiteral("01"));
    EXPECT_EQ(lotes.last(), QStringLiteral("60"));
}

TEST_F(CompetenciaNovaTest, ShowFillsTheCurrentOperatorAndChoices)
{
    // The stored competence supplies the operator but not the choices: month 202401 and batch 3
    // must not appear, since the month comes from the date and the batch starts at "01".
    InserirOperadora(QStringLiteral("123455"), QStringLiteral("OPERADORA ATUAL"));
    InserirCompetencia(7, QStringLiteral("123455"), QStringLiteral("202401"), 3);
    TNovaCompetencia nova;
    nova.Iniciar(7, QDate(2024, 5, 10));
    EXPECT_EQ(nova.Dados().Operadora_ID, QStringLiteral("123455"));
    EXPECT_EQ(nova.Dados().Nome, QStringLiteral("OPERADORA ATUAL"));
    EXPECT_EQ(nova.Dados().CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(nova.Dados().Competencia, QStringLiteral("2024/05"));
    EXPECT_EQ(nova.Dados().Lote, QStringLiteral("01"));

    // The same object is started again, so the values of the first start must be cleared. Key 99
    // has no row and leaves the operator empty; 2040/01 is not in the list and leaves no month
    // chosen.
    nova.Iniciar(99, QDate(2040, 1, 1));
    EXPECT_EQ(nova.Dados().Operadora_ID, QString());
    EXPECT_EQ(nova.Dados().Competencia, QString());
}

TEST_F(CompetenciaNovaTest, RegistroANSIsPaddedOnlyWhenNumeric)
{
    TNovaCompetencia nova
        = Preenchida(QStringLiteral("1234"), QStringLiteral("2024/05"), QStringLiteral("01"));
    // Leaving the field fills a numeric registration with zeros on the left up to six digits.
    // Other text is kept as typed, so that the user sees what IsValid then refuses.
    nova.SairRegistroANS();
    EXPECT_EQ(nova.Dados().Operadora_ID, QStringLiteral("001234"));

    nova.Dados().Operadora_ID = QStringLiteral("12-34");
    nova.SairRegistroANS();
    EXPECT_EQ(nova.Dados().Operadora_ID, QStringLiteral("12-34"));
    EXPECT_FALSE(nova.IsValid());
    EXPECT_EQ(Textos(nova.GetAlertList()), QStringList({ "O Registro ANS informado é inválido." }));
}

TEST_F(CompetenciaNovaTest, SearchChoicePadsTheKeyAndCopiesTheOperator)
{
    InserirOperadora(QStringLiteral("010031"), QStringLiteral("OPERADORA ZERO"));
    TNovaCompetencia nova;
    // The key is padded before the search, so "10031" finds operator "010031". A failed search
    // still changes the field: "abc" leaves "000000" there, so the caller must look at the result.
    EXPECT_TRUE(nova.SelecionarOperadora(QStringLiteral("10031")));
    EXPECT_EQ(nova.Dados().Operadora_ID, QStringLiteral("010031"));
    EXPECT_EQ(nova.Dados().Nome, QStringLiteral("OPERADORA ZERO"));
    EXPECT_FALSE(nova.SelecionarOperadora(QStringLiteral("abc")));
    EXPECT_EQ(nova.Dados().Operadora_ID, QStringLiteral("000000"));
}

TEST_F(CompetenciaNovaTest, ChecksOnOK)
{
    // The messages are compared as a whole list, so their order counts and one failed check must
    // not stop the next. A single blank counts as no registration. The invalid numbers differ from
    // the valid ones in the last digit alone: 123454 and a CNPJ ending in 82.
    const struct {
        const char *nome;
        const char *registro;
        const char *cnpj;
        const char *razao;
        const char *competencia;
        QStringList esperado;
    } casos[] = {
        { "valid", "123455", "11222333000181", "OPERADORA NOVA", "2024/05", {} },
        { "empty", " ", "", "", "2024/05",
            { "O Registro ANS não foi informado.", "O CNPJ não foi informado.",
                "O Nome não foi informado." } },
        { "invalid", "123454", "11222333000182", "OPERADORA", "2024/05",
            { "O Registro ANS informado é inválido.", "O CNPJ é inválido.",
                "Razão Social deve ter mais de uma palavra." } },
        { "no competence chosen", "123455", "11222333000181", "OPERADORA NOVA", "",
            { "A Competência não foi informada." } },
    };
    for (const auto &caso : casos) {
        // Iniciar is not called and the batch is not set here. The valid case passes all the same,
        // so a newly built object must already hold an acceptable batch.
        TNovaCompetencia nova;
        nova.Dados().Operadora_ID = QString::fromUtf8(caso.registro);
        nova.Dados().CNPJ = QString::fromUtf8(caso.cnpj);
        nova.Dados().Nome = QString::fromUtf8(caso.razao);
        nova.Dados().Competencia = QString::fromUtf8(caso.competencia);
        EXPECT_EQ(nova.IsValid(), caso.esperado.isEmpty()) << caso.nome;
        EXPECT_EQ(Textos(nova.GetAlertList()), caso.esperado) << caso.nome;
    }
}

// The dialog offers 2013/07 to 2030/12 and batches 01 to 60; a value given
// any other way is held to the same lists and never stored.
TEST_F(CompetenciaNovaTest, CompetenceAndBatchOutsideTheListsAreRefused)
{
    const QString competenciaInvalida = QStringLiteral("A Competência informada é inválida: informe um mês de 2013/07 a 2030/12.");
    const QString loteInvalido = QStringLiteral("O Lote informado é inválido: informe um lote de 01 a 60.");
    // Accepted values include the month without slash and the batch without leading zero, "203012"
    // and "7". "2024/1" is refused, as the month needs two digits. "99999999999" does not fit a
    // 32-bit integer and must be refused, not wrapped into the range. With both values wrong the
    // competence message comes first.
    const struct {
        const char *competencia;
        const char *lote;
        QStringList esperado;
    } casos[] = {
        { "2013/07", "01", {} },
        { "2030/12", "60", {} },
        { "203012", "7", {} },
        { "2024/13", "01", { competenciaInvalida } },
        { "2024/00", "01", { competenciaInvalida } },
        { "2013/06", "01", { competenciaInvalida } },
        { "2031/01", "01", { competenciaInvalida } },
        { "2024/1", "01", { competenciaInvalida } },
        { "abcd/ef", "01", { competenciaInvalida } },
        { "2024/05", "-5", { loteInvalido } },
        { "2024/05", "0", { loteInvalido } },
        { "2024/05", "61", { loteInvalido } },
        { "2024/05", "99999999999", { loteInvalido } },
        { "2024/05", "", { loteInvalido } },
        { "2024/13", "99", { competenciaInvalida, loteInvalido } },
    };
    for (const auto &caso : casos) {
        // Names the month and batch in a failure message, since the cases have no name of their
        // own.
        SCOPED_TRACE(std::string(caso.competencia) + " lote " + caso.lote);
        TNovaCompetencia nova = Preenchida(
            QStringLiteral("123455"), QString::fromUtf8(caso.competencia), QString::fromUtf8(caso.lote));
        EXPECT_EQ(nova.IsValid(), caso.esperado.isEmpty());
        EXPECT_EQ(Textos(nova.GetAlertList()), caso.esperado);
    }
    // IsValid ran for accepted values too, so this also shows that checking alone stores nothing.
    EXPECT_EQ(Sql().Count(QStringLiteral("OperadoraCompetencia")), 0);
}

TEST_F(CompetenciaNovaTest, SameCompetenceAndBatchTwiceIsRefused)
{
    // No operator row is inserted beforehand: Salvar has to create it along with the competence.
    TNovaCompetencia primeira
        = Preenchida(QStringLiteral("123455"), QStringLiteral("2013/07"), QStringLiteral("01"));
    primeira.Dados().IsencaoOnusInclusao = QStringLiteral("S");
    ASSERT_TRUE(primeira.IsValid());
    const int chave = primeira.Salvar();
    EXPECT_EQ(chave, 1);
    // The row shows what saving converts: the slash is gone, batch "01" has become the number 1,
    // and the untouched flags are stored as "N".
    EXPECT_EQ(
        Sql().Rows(
            "select Operadora_ID, Competencia, Lote, IsencaoOnusInclusao, IsencaoOnusAlteracao, "
            "IsencaoOnusVinculacao from OperadoraCompetencia"),
        QList<QVariantList>({ { "123455", "201307", 1, "S", "N", "N" } }));

    // The duplicate is caught by IsValid, before Salvar is reached. Operator, month and batch
    // together decide it.
    TNovaCompetencia repetida
        = Preenchida(QStringLiteral("123455"), QStringLiteral("2013/07"), QStringLiteral("01"));
    EXPECT_FALSE(repetida.IsValid());
    EXPECT_EQ(Textos(repetida.GetAlertList()),
        QStringList({ "Já Existe Competência e Lote Cadastrados com essas Informações" }));

    // Another batch of the same month is a competence of its own and takes the next key.
    TNovaCompetencia outroLote
        = Preenchida(QStringLiteral("123455"), QStringLiteral("2013/07"), QStringLiteral("02"));
    ASSERT_TRUE(outroLote.IsValid());
    EXPECT_EQ(outroLote.Salvar(), 2);
    EXPECT_TRUE(TOperadoraCompetenciaDAL().VerificarCompetencia(
        QStringLiteral("123455"), QStringLiteral("201307"), 2));
}

TEST_F(CompetenciaNovaTest, ExistingOperatorIsUpdatedNewOneInserted)
{
    // Validation does not object to a known operator with a different name. Salvar replaces the
    // stored name, and the count of 1 shows that no second row was made.
    InserirOperadora(QStringLiteral("123455"), QStringLiteral("NOME ANTIGO"));
    TNovaCompetencia nova = Preenchida(QStringLiteral("123455"), QStringLiteral("2024/05"),
        QStringLiteral("01"), QStringLiteral("NOME NOVO"));
    ASSERT_TRUE(nova.IsValid());
    nova.Salvar();
    auto operadora = TOperadoraDAL().Find(QStringLiteral("123455"));
    ASSERT_NE(operadora, nullptr);
    EXPECT_EQ(operadora->Nome(), QStringLiteral("NOME NOVO"));
    EXPECT_EQ(Sql().Count(QStringLiteral("Operadora")), 1);

    // This operator has no row yet, so the same call inserts one. Each of the two saves also adds
    // its own competence.
    TNovaCompetencia outra
        = Preenchida(QStringLiteral("010031"), QStringLiteral("2024/05"), QStringLiteral("01"));
    ASSERT_TRUE(outra.IsValid());
    outra.Salvar();
    EXPECT_EQ(Sql().Count(QStringLiteral("Operadora")), 2);
    EXPECT_EQ(Sql().Count(QStringLiteral("OperadoraCompetencia")), 2);
}
