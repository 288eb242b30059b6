/*
 * Runs the storage class for operator competences against a test database, together with the
 * defaults and length rules of the business class. Each database test starts from one stored
 * operator, builds records with the business defaults and inserts them through the DAL or with the
 * fixture's row helpers. Results are read back through the DAL or with plain SQL, the latter where
 * the stored form or the number of remaining rows matters. The length test runs outside the
 * fixture.
 */
#include "OperadoraFixture.h"

#include "competencia/TOperadoraCompetenciaBLL.h"
#include "competencia/TOperadoraCompetenciaDAL.h"

namespace
{

class CompetenciaDALTest : public OperadoraFixture
{
protected:
    // The operator goes in after the base setup because the competences that Nova builds refer to
    // it.
    void SetUp() override
    {
        OperadoraFixture::SetUp();
        InserirOperadora(QStringLiteral("123455"));
    }

    // Starts from the business defaults, so the exemption flags hold "N", then sets operator,
    // month and batch. The month is passed on as given, with or without the slash, and nothing is
    // stored until Insert.
    TOperadoraCompetencia Nova(const QString &competencia, int lote)
    {
        TOperadoraCompetencia nova;
        TOperadoraCompetenciaBLL().GetDefaultValues(nova);
        nova.SetOperadora_ID(QStringLiteral("123455"));
        nova.SetCompetencia(competencia);
        nova.SetLote(lote);
        return nova;
    }
};

} // namespace

TEST_F(CompetenciaDALTest, DefaultsAreBatchZeroAndNoExemption)
{
    TOperadoraCompetencia nova;
    TOperadoraCompetenciaBLL().GetDefaultValues(nova);
    EXPECT_EQ(nova.Lote(), 0);
    EXPECT_EQ(nova.IsencaoOnusInclusao(), QStringLiteral("N"));
    EXPECT_EQ(nova.IsencaoOnusAlteracao(), QStringLiteral("N"));
    EXPECT_EQ(nova.IsencaoOnusVinculacao(), QStringLiteral("N"));
}

TEST_F(CompetenciaDALTest, InsertTakesNextKeyAndStoresWithoutSlash)
{
    TOperadoraCompetenciaDAL dal;
    // Insert writes the new key back into the object passed to it: 1 for the first row, 2 for the
    // second.
    TOperadoraCompetencia primeira = Nova(QStringLiteral("2013/07"), 1);
    dal.Insert(primeira);
    EXPECT_EQ(primeira.OperadoraCompetencia_ID(), 1);
    TOperadoraCompetencia segunda = Nova(QStringLiteral("201307"), 2);
    dal.Insert(segunda);
    EXPECT_EQ(segunda.OperadoraCompetencia_ID(), 2);

    // Plain SQL shows the column itself: "2013/07" was given and "201307" must be stored.
    EXPECT_EQ(
        Sql()
            .Scalar(
                "select Competencia from OperadoraCompetencia where OperadoraCompetencia_ID = 1")
            .toString(),
        QStringLiteral("201307"));
    auto lida = dal.Find(2);
    ASSERT_NE(lida, nullptr);
    EXPECT_EQ(lida->Lote(), 2);
    EXPECT_EQ(lida->Operadora_ID(), QStringLiteral("123455"));
    EXPECT_EQ(lida->IsencaoOnusVinculacao(), QStringLiteral("N"));
    // A key without a row gives a null pointer, not an exception, so callers must test the result.
    EXPECT_EQ(dal.Find(3), nullptr);
}

TEST_F(CompetenciaDALTest, VerificarCompetenciaComparesWithoutSlashAndByBatch)
{
    TOperadoraCompetenciaDAL dal;
    TOperadoraCompetencia competencia = Nova(QStringLiteral("2013/07"), 1);
    dal.Insert(competencia);
    EXPECT_TRUE(dal.VerificarCompetencia(QStringLiteral("123455"), QStringLiteral("2013/07"), 1));
    EXPECT_TRUE(dal.VerificarCompetencia(QStringLiteral("123455"), QStringLiteral("201307"), 1));
    // Each refusal differs from the stored row in one value: batch, then operator, then month. A
    // match needs all three to agree.
    EXPECT_FALSE(dal.VerificarCompetencia(QStringLiteral("123455"), QStringLiteral("2013/07"), 2));
    EXPECT_FALSE(dal.VerificarCompetencia(QStringLiteral("010031"), QStringLiteral("2013/07"), 1));
    EXPECT_FALSE(dal.VerificarCompetencia(QStringLiteral("123455"), QStringLiteral("2013/08"), 1));
}

TEST_F(CompetenciaDALTest, GetOperadoraAndExemptionUpdate)
{
    TOperadoraCompetenciaDAL dal;
    TOperadoraCompetencia competencia = Nova(QStringLiteral("202401"), 1);
    dal.Insert(competencia);
    EXPECT_EQ(dal.GetOperadora_ID(competencia.OperadoraCompetencia_ID()), QStringLiteral("123455"));
    EXPECT_EQ(dal.GetOperadora_ID(99), QString());

    // Two flags change and the third stays "N", so a mix-up between the columns would show.
    competencia.SetIsencaoOnusInclusao(QStringLiteral("S"));
    competencia.SetIsencaoOnusVinculacao(QStringLiteral("S"));
    competencia.SetLote(33); // not written by the exemption update
    dal.UpdateIsencaoOnus(competencia);
    // Read back from the database, because the object in memory holds batch 33 whatever was
    // written.
    auto lida = dal.Find(competencia.OperadoraCompetencia_ID());
    ASSERT_NE(lida, nullptr);
    EXPECT_EQ(lida->IsencaoOnusInclusao(), QStringLiteral("S"));
    EXPECT_EQ(lida->IsencaoOnusAlteracao(), QStringLiteral("N"));
    EXPECT_EQ(lida->IsencaoOnusVinculacao(), QStringLiteral("S"));
    EXPECT_EQ(lida->Lote(), 1);
}

// Deleting a competence takes its movements and their plan links with it; the
// operator, its providers, its plans and the other competences' movements stay.
TEST_F(CompetenciaDALTest, DeleteCascadesToMovementsAndTheirLinks)
{
    // Movements 1 and 2 belong to competence 1 and movement 3 to competence 2, all linked to plan
    // 1. After the delete just movement 3 and its link may remain.
    InserirCompetencia(1, QStringLiteral("123455"), QStringLiteral("202401"), 1);
    InserirCompetencia(2, QStringLiteral("123455"), QStringLiteral("202402"), 1);
    InserirPlano(1, QStringLiteral("123455"), QStringLiteral("RPS"), QStringLiteral("1"));
    InserirPrestador(1, QStringLiteral("123455"));
    Sql().Exec("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (1, 1)");
    InserirMovimento(1, 1, 1);
    InserirMovimento(2, 1, 1);
    InserirMovimento(3, 2, 1);
    for (int movimento : { 1, 2, 3 })
        Sql().Exec(
            "insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (?, 1)", { movimento });

    TOperadoraCompetenciaDAL dal;
    // The result tells whether a row was deleted, so the second call for the same key gives false
    // without raising.
    EXPECT_TRUE(dal.Delete(1));
    EXPECT_FALSE(dal.Delete(1));

    EXPECT_EQ(Sql().Count(QStringLiteral("OperadoraCompetencia")), 1);
    EXPECT_EQ(Sql().Rows("select Movimento_ID from Movimento").size(), 1);
    EXPECT_EQ(Sql().Scalar("select Movimento_ID from MovimentoVinculo").toInt(), 3);
    EXPECT_EQ(Sql().Count(QStringLiteral("MovimentoVinculo")), 1);
    EXPECT_EQ(Sql().Count(QStringLiteral("Operadora")), 1);
    EXPECT_EQ(Sql().Count(QStringLiteral("Prestador")), 1);
    EXPECT_EQ(Sql().Count(QStringLiteral("PrestadorVinculo")), 1);
    EXPECT_EQ(Sql().Count(QStringLiteral("Plano")), 1);
}

TEST(OperadoraCompetenciaBLL, LengthRulesUseTheLabels)
{
    // The length rule counts the slash, so "2013/07" has 7 characters and exceeds 6, although the
    // DAL accepts that form. The inclusion and linking flags have two characters each; the linking
    // flag is reported under the label "IsencaoOnus".
    TOperadoraCompetencia competencia;
    competencia.SetOperadora_ID(QStringLiteral("123455"));
    competencia.SetCompetencia(QStringLiteral("2013/07"));
    competencia.SetIsencaoOnusInclusao(QStringLiteral("SS"));
    competencia.SetIsencaoOnusVinculacao(QStringLiteral("NN"));
    TOperadoraCompetenciaBLL bll;
    EXPECT_FALSE(bll.IsValid(competencia, true));
    EXPECT_EQ(OperadoraFixture::Textos(bll.GetAlertList()),
        QStringList({ "O tamanho máximo para o campo \"Competencia\" deve ser 6 caracteres.",
            "O tamanho máximo para o campo \"IsencaoOnusInclusao\" deve ser 1 caracteres.",
            "O tamanho máximo para o campo \"IsencaoOnus\" deve ser 1 caracteres." }));
}
