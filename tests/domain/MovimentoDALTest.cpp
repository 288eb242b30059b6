/*
 * Checks how movements and their plan links are written, read, deleted and searched in the
 * database. The tests call TmovimentoDAL and TMovimentoVinculoDAL directly, without the business
 * rules, so they can store movements that are far from complete. Gravar links what it stores to
 * plan 10, which is why SetUp stores the plans first. Results are compared with raw queries
 * through Sql() or with what the DAL reads back.
 */
#include "PrestadorMovimentoFixture.h"
#include "movimento/TMovimentoVinculoDAL.h"
#include "movimento/TmovimentoDAL.h"

namespace {

class MovimentoDALTest : public PrestadorMovimentoFixture
{
protected:
    // One movement of the kind in the competence, its own CNES, linked to plan 10.
    void Gravar(int id, const char *tipo, int competencia = 1)
    {
        Tmovimento m;
        m.SetMovimento_ID(id);
        m.SetOperadoraCompetencia_ID(competencia);
        m.SetTipoMovimento_ID(QString::fromLatin1(tipo));
        // The id is padded with zeros to 7 digits, so id 3 gives "0000003". Different ids
        // therefore never share a CNES and can be told apart by the duplicate search.
        m.SetCNES(QStringLiteral("%1").arg(id, 7, 10, QLatin1Char('0')));
        TmovimentoDAL().Insert(m);
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (?, 10)", {id});
    }

    QList<int> Restantes()
    {
        QList<int> ids;
        for (const QVariantList &row : Sql().Rows("select Movimento_ID from Movimento order by 1"))
            ids.append(row.at(0).toInt());
        return ids;
    }

    void SetUp() override
    {
        PrestadorMovimentoFixture::SetUp();
        InserirPlano(10, Operadora, "RPS", "100");
        InserirPlano(11, Operadora, "RPS", "200");
    }
};

TEST_F(MovimentoDALTest, InsertWritesNullsWhereNothingIsInformed)
{
    Tmovimento m;
    m.SetMovimento_ID(1);
    m.SetOperadoraCompetencia_ID(1);
    m.SetTipoMovimento_ID("I");
    m.SetCNPJCPF("11222333000181");
    m.SetDtContratualizacao(QDate(2011, 5, 4));
    m.SetMunicipio_ID(3550308);
    m.SetIsencaoOnus("N");
    m.SetEfetivado("S");
    m.SetProtocolo("A12345");
    TmovimentoDAL().Insert(m);

    const QList<QVariantList> rows = Sql().Rows("select DtContratualizacao, DtInicioPrestServico, Prestador_ID, "
                                                "Efetivado, Protocolo, DtUltimaAlteracao from Movimento");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toDate(), QDate(2011, 5, 4));
    EXPECT_TRUE(rows[0][1].isNull());
    EXPECT_TRUE(rows[0][2].isNull());
    EXPECT_TRUE(rows[0][3].isNull()); // not written by the insert
    // Protocolo was set on the record above, yet the insert leaves it out; the update is what
    // writes it, as the next test shows.
    EXPECT_TRUE(rows[0][4].isNull());
    EXPECT_TRUE(rows[0][5].isNull());

    const auto lido = TmovimentoDAL().Find(1);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->CNPJCPF(), "11222333000181");
    // A null provider reads back as 0, the reverse of the insert, which turns 0 into null.
    EXPECT_EQ(lido->Prestador_ID(), 0);
    EXPECT_EQ(lido->Municipio_ID(), 3550308);
    EXPECT_FALSE(lido->DtInicioPrestServico().isValid());
    EXPECT_FALSE(TmovimentoDAL().Find(2).has_value());
}

TEST_F(MovimentoDALTest, RegisteredProviderIsKeptAndUpdateRewritesTheRow)
{
    InserirPrestador(4, Operadora, "11222333000181", "1234567", 3550308);
    Tmovimento m;
    m.SetMovimento_ID(1);
    m.SetOperadoraCompetencia_ID(1);
    m.SetTipoMovimento_ID("A");
    m.SetPrestador_ID(4);
    m.SetDtInicioPrestServico(QDate(2012, 1, 1));
    TmovimentoDAL dal;
    dal.Insert(m);
    EXPECT_EQ(Sql().Scalar("select Prestador_ID from Movimento").toInt(), 4);

    // Clearing works through the update as well: id 0 and an invalid date become null in the row
    // and replace the old values instead of leaving them in place.
    m.SetPrestador_ID(0);
    m.SetRazaoSocial("NOVO NOME LTDA");
    m.SetDtInicioPrestServico(QDate());
    m.SetProtocolo("B99");
    dal.Update(m);
    const QList<QVariantList> rows = Sql().Rows("select Prestador_ID, RazaoSocial, DtInicioPrestServico, Protocolo "
                                                "from Movimento");
    EXPECT_TRUE(rows[0][0].isNull());
    EXPECT_EQ(rows[0][1].toString(), "NOVO NOME LTDA");
    EXPECT_TRUE(rows[0][2].isNull());
    EXPECT_EQ(rows[0][3].toString(), "B99");
}

TEST_F(MovimentoDALTest, DeleteByKindsLeavesTheOtherKinds)
{
    // An empty list of kinds means every kind, not none, so a caller must not pass an empty
    // selection expecting nothing to be deleted. Movement 9 survives each case because it belongs
    // to competence 2.
    struct
    {
        const char *nome;
        QStringList tipos;
        QList<int> restantes;
    } const casos[] = {
        {"inclusions and linkings", {"I", "V"}, {2, 3, 9}},
        {"exclusions", {"E"}, {1, 2, 4, 9}},
        {"every kind", {}, {9}},
        {"a kind absent", {"X"}, {1, 2, 3, 4, 9}},
    };
    for (const auto &caso : casos) {
        // The link count at the end of a case fits only if this plain delete also removes the
        // links left over from the case before, since the same ids are stored again.
        Sql().Exec("delete from Movimento");
        Gravar(1, "I");
        Gravar(2, "A");
        Gravar(3, "E");
        Gravar(4, "V");
        Gravar(9, "I", 2); // another competence
        TmovimentoDAL().ExcluirTodoMovimento(1, caso.tipos);
        EXPECT_EQ(Restantes(), caso.restantes) << caso.nome;
        // Links of deleted movements go with them.
        EXPECT_EQ(Sql().Scalar("select count(*) from MovimentoVinculo").toInt(), caso.restantes.size()) << caso.nome;
    }
}

TEST_F(MovimentoDALTest, CompetenceWideReads)
{
    // Stored out of order, so that the ascending ids expected below come from the read and not
    // from the order of insertion.
    Gravar(3, "E");
    Gravar(1, "I");
    Gravar(2, "V");
    Gravar(9, "I", 2);
    Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (2, 11)");
    // Leaves movement 3 without plans, to see how the grouped read treats it.
    Sql().Exec("delete from MovimentoVinculo where Movimento_ID = 3");

    TmovimentoDAL dal;
    // The result is a count and not a yes or no. Without an argument it covers the current
    // competence, here movements 1, 2 and 3.
    EXPECT_EQ(dal.ExisteMovimento(), 3);
    EXPECT_EQ(dal.ExisteMovimento(2), 1);
    QList<int> ids;
    for (const Tmovimento &m : dal.ListByCompetencia(1))
        ids.append(m.Movimento_ID());
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    const QList<Tmovimento> inclusoes = dal.ListByCompetencia(1, "I");
    ASSERT_EQ(inclusoes.size(), 1);
    EXPECT_EQ(inclusoes[0].CNES(), "0000001");

    const QHash<int, QList<int>> vinculos = TMovimentoVinculoDAL().ListByCompetencia(1);
    // Two entries: movement 3 has no links and gets no key at all, and movement 9 lies in another
    // competence. A reader should use value(), which gives an empty list for a missing key.
    EXPECT_EQ(vinculos.size(), 2);
    EXPECT_EQ(vinculos.value(1), QList<int>{10});
    EXPECT_EQ(vinculos.value(2), (QList<int>{10, 11}));
    EXPECT_FALSE(vinculos.contains(3));
    EXPECT_EQ(TMovimentoVinculoDAL().ListByMovimento(2), (QList<int>{10, 11}));
}

TEST_F(MovimentoDALTest, DuplicateLookup)
{
    Gravar(1, "I");
    TmovimentoDAL dal;
    // The arguments are competence, municipality, own id, CNES and CNPJ/CPF; the result is the id
    // of the match or -1. The stored movement has neither municipality nor CNPJ/CPF, so 0 and an
    // empty text match it.
    EXPECT_EQ(dal.GetIDDuplicado(1, 0, 0, "0000001", ""), 1);
    // Passing its own id excludes the row, which is what lets a stored movement be edited without
    // being its own duplicate.
    EXPECT_EQ(dal.GetIDDuplicado(1, 0, 1, "0000001", ""), -1); // itself
    EXPECT_EQ(dal.GetIDDuplicado(2, 0, 0, "0000001", ""), -1); // other competence
    // The same CNES under another municipality is a different provider, not a duplicate.
    EXPECT_EQ(dal.GetIDDuplicado(1, 3550308, 0, "0000001", ""), -1);
}

TEST_F(MovimentoDALTest, PlanInUseByAMovement)
{
    Gravar(1, "V");
    // One link is enough for a plan to count as used; plan 11 exists but has none.
    EXPECT_TRUE(TMovimentoVinculoDAL().ExisteMovimentoVinculado(10));
    EXPECT_FALSE(TMovimentoVinculoDAL().ExisteMovimentoVinculado(11));
}

} // namespace
