/*
 * Runs the data-access classes for providers and their plan links against a real database and
 * checks what they leave in the tables. SetUp adds its rows to those of the shared fixture: two
 * operators whose providers partly share the same identifying numbers, so a query that forgets the
 * operator shows up as a wrong id. The calls go through the DAL objects, while the set-up and many
 * checks use plain SQL on the fixture's own connection. The movement rows let the deletion tests
 * tell what goes with a provider from what stays.
 */
#include "MVDate.h"
#include "PrestadorMovimentoFixture.h"
#include "TMVApplication.h"
#include "prestador/TPrestadorDAL.h"
#include "prestador/TPrestadorVinculoDAL.h"

namespace {

class PrestadorDALTest : public PrestadorMovimentoFixture
{
protected:
    // The base set-up must run first: it inserts the operators and competences 1 and 2 that the
    // rows below refer to.
    void SetUp() override
    {
        PrestadorMovimentoFixture::SetUp();
        InserirPlano(10, Operadora, "RPS", "100");
        InserirPlano(20, OutraOperadora, "RPS", "100");
        InserirPrestador(1, Operadora, "11222333000181", "1234567", 3550308);
        InserirPrestador(2, Operadora, "52998224725", "7654321", 0);
        // Provider 3 repeats the CNPJ, CNES and municipality of provider 1 under the other
        // operator, so only the operator and the key tell them apart.
        InserirPrestador(3, OutraOperadora, "11222333000181", "1234567", 3550308);
        Sql().Exec("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (1, 10)");
        Sql().Exec("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (2, 10)");
        Sql().Exec("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (3, 20)");
        // Movements made from providers 1 (two competences) and 3, plus one typed without provider.
        Sql().Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote) "
                   "values (3, ?, '202401', 1)",
                   {OutraOperadora});
        // Each entry is movement, competence, provider. The empty QVariant is bound as null.
        const QVariantList movimentos[] = {{1, 1, 1}, {2, 2, 1}, {3, 3, 3}, {4, 1, QVariant()}};
        for (const QVariantList &m : movimentos) {
            Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, Prestador_ID, "
                       "Municipio_ID) values (?, ?, 'V', ?, 0)",
                       m);
            Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (?, ?)",
                       {m[0], m[0].toInt() == 3 ? 20 : 10});
        }
    }

    // Takes the first column of each row in the order the query returns them, so a query expected
    // to give several ids needs its own "order by".
    QList<int> Ids(const QString &sql)
    {
        QList<int> ids;
        for (const QVariantList &row : Sql().Rows(sql))
            ids.append(row.at(0).toInt());
        return ids;
    }
};

TEST_F(PrestadorDALTest, Lookups)
{
    TPrestadorDAL dal;
    const auto um = dal.Find(1);
    ASSERT_TRUE(um.has_value());
    EXPECT_EQ(um->CNPJCPF(), "11222333000181");
    EXPECT_EQ(um->Operadora_ID(), Operadora);
    EXPECT_FALSE(dal.Find(99).has_value());

    const auto achado = dal.FindPrestadorByCNPJ_CNES_Municipio("52998224725", "7654321", 0);
    ASSERT_TRUE(achado.has_value());
    EXPECT_EQ(achado->Prestador_ID(), 2);
    // Provider 2 is stored with municipality 0, so the same CNPJ and CNES with another
    // municipality must find nothing.
    EXPECT_FALSE(dal.FindPrestadorByCNPJ_CNES_Municipio("52998224725", "7654321", 3550308).has_value());

    // Movements 1 and 2 sit in different competences and both count.
    EXPECT_EQ(dal.GetQuantidadeMovimentoPrestador(1), 2);
    EXPECT_EQ(dal.GetQuantidadeMovimentoPrestador(2), 0);
    EXPECT_TRUE(dal.ExisteCNPJCPF_CNES("11222333000181", "1234567", Operadora));
    // Both values exist, but the CNPJ is on provider 1 and the CNES on provider 2; they have to
    // match on one row.
    EXPECT_FALSE(dal.ExisteCNPJCPF_CNES("11222333000181", "7654321", Operadora));

    QList<int> ids;
    for (const TPrestador &p : dal.ListByOperadora(Operadora))
        ids.append(p.Prestador_ID());
    EXPECT_EQ(ids, (QList<int>{1, 2}));
}

TEST_F(PrestadorDALTest, InsertTakesTheCurrentOperatorAndUpdateKeepsTheRecords)
{
    TPrestador p;
    p.SetPrestador_ID(7);
    p.SetOperadora_ID(OutraOperadora); // ignored by the insert
    p.SetCNPJCPF("11222333000181");
    p.SetCNES("1111111");
    // The apostrophe would end a quoted SQL literal early, so reading the name back intact shows
    // that it is handled as data.
    p.SetRazaoSocial("D'AVILA SAUDE");
    p.SetMunicipio_ID(0);
    p.SetDtInicioPrestServico(QDate(2015, 3, 2));
    // Codes left blank by a screen are "not informed", never a code that
    // breaks the foreign keys.
    p.SetClassificacao_ID(QStringLiteral(""));
    p.SetRelacaoOperadora_ID(QStringLiteral(" "));
    p.SetTipoContratualizacao_ID(QStringLiteral(""));
    p.SetDispServico_ID(QStringLiteral(""));
    p.SetDtContratualizacao(MVDate::ZeroDate());
    TPrestadorDAL dal;
    dal.Insert(p);
    auto lido = dal.Find(7);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->Operadora_ID(), Operadora);
    EXPECT_EQ(lido->RazaoSocial(), "D'AVILA SAUDE");
    // The columns are read with plain SQL so that null itself is checked, not what a getter makes
    // of it.
    const QList<QVariantList> gravado = Sql().Rows("select DtContratualizacao, Classificacao_ID, RelacaoOperadora_ID, "
                                                   "TipoContratualizacao_ID, DispServico_ID from Prestador "
                                                   "where Prestador_ID = 7");
    for (const QVariant &coluna : gravado.at(0))
        EXPECT_TRUE(coluna.isNull()) << coluna.toString().toStdString();

    // Update matches on key and the record's own operator.
    lido->SetRazaoSocial("OUTRO NOME");
    lido->SetDtContratualizacao(QDate(2015, 1, 1));
    dal.Update(*lido);
    EXPECT_EQ(dal.Find(7)->RazaoSocial(), "OUTRO NOME");
    EXPECT_EQ(dal.Find(7)->DtContratualizacao(), QDate(2015, 1, 1));
    // With the operator changed in the object, key and operator no longer match a row together, so
    // the update writes nothing and the former name stays.
    lido->SetOperadora_ID(OutraOperadora);
    lido->SetRazaoSocial("NAO GRAVA");
    dal.Update(*lido);
    EXPECT_EQ(dal.Find(7)->RazaoSocial(), "OUTRO NOME");
}

// Provider 1 takes movements 1 and 2 and their plan links along. Movement 4 stays, although it
// belongs to the same operator and plan, because it names no provider.
TEST_F(PrestadorDALTest, DeletingAProviderTakesItsLinksAndMovements)
{
    TPrestadorDAL().Delete(1);
    EXPECT_EQ(Ids("select Prestador_ID from Prestador order by 1"), (QList<int>{2, 3}));
    EXPECT_EQ(Ids("select Prestador_ID from PrestadorVinculo order by 1"), (QList<int>{2, 3}));
    EXPECT_EQ(Ids("select Movimento_ID from Movimento order by 1"), (QList<int>{3, 4}));
    EXPECT_EQ(Ids("select Movimento_ID from MovimentoVinculo order by 1"), (QList<int>{3, 4}));
}

TEST_F(PrestadorDALTest, ReplacingAnOperatorsProvidersLeavesTheOtherOperator)
{
    TPrestadorDAL().Excluir(Operadora);
    EXPECT_EQ(Ids("select Prestador_ID from Prestador"), QList<int>{3});
    EXPECT_EQ(Ids("select Prestador_ID from PrestadorVinculo"), QList<int>{3});
    // Movements of the deleted providers go; one typed without provider stays.
    EXPECT_EQ(Ids("select Movimento_ID from Movimento order by 1"), (QList<int>{3, 4}));
    EXPECT_EQ(Sql().Count("Plano"), 2);
}

TEST_F(PrestadorDALTest, Links)
{
    TPrestadorVinculoDAL dal;
    TPrestadorVinculo v;
    v.SetPrestador_ID(2);
    v.SetPlano_ID(10);
    EXPECT_TRUE(dal.Exists(v));
    // Plan 20 belongs to the other operator; the DAL stores the link all the same.
    v.SetPrestador_ID(1);
    v.SetPlano_ID(20);
    EXPECT_FALSE(dal.Exists(v));
    dal.Insert(v);
    EXPECT_TRUE(dal.Exists(v));
    // The object was given no PrestadorVinculo_ID, yet the stored row has a positive one.
    EXPECT_GT(Sql().Scalar("select PrestadorVinculo_ID from PrestadorVinculo where Prestador_ID = 1 and Plano_ID = 20")
                  .toInt(),
              0);
    EXPECT_EQ(dal.ListByPrestador(1), (QList<int>{10, 20}));

    // The operator selects the providers, not the plans: provider 3 is left out, while provider 1
    // keeps plan 20 in its list.
    const QHash<int, QList<int>> porPrestador = dal.ListByOperadora(Operadora);
    EXPECT_EQ(porPrestador.size(), 2);
    EXPECT_EQ(porPrestador.value(1), (QList<int>{10, 20}));
    EXPECT_EQ(porPrestador.value(2), QList<int>{10});

    EXPECT_TRUE(dal.ExistePrestadorVinculado(10));
    // Removes the links of both provider 1 and provider 3 to plan 20, so none is left to be found.
    Sql().Exec("delete from PrestadorVinculo where Plano_ID = 20");
    EXPECT_FALSE(dal.ExistePrestadorVinculado(20));
}

} // namespace
