/*
 * Runs the static helpers of TLUMOLib against data: the search for a provider's line in an
 * in-memory table, the exemption flags of a competence, and the batch writer of links between
 * movements and plans. The search test works on a table built here and needs no fixture. The other
 * two tests use the fixture, prepare their rows through Sql(), and then check what the helper
 * returns or how many rows it leaves behind.
 */
#include "EMVException.h"
#include "PrestadorMovimentoFixture.h"
#include "TMVApplication.h"
#include "TMVMemTable.h"
#include "lib/TLUMOLib.h"
#include "movimento/Tmovimento.h"

namespace {

class LUMOLibDadosTest : public PrestadorMovimentoFixture
{
};

// Lines of an import file as the imports keep them.
TMVMemTable Linhas()
{
    TMVMemTable t;
    t.AddColumn("NumeroLinha", QMetaType::fromType<int>());
    t.AddColumn("Movimento_ID", QMetaType::fromType<int>());
    t.AddColumn("CNPJCPF", QMetaType::fromType<QString>(), 14);
    t.AddColumn("CNES", QMetaType::fromType<QString>(), 7);
    t.AddColumn("MUNICIPIO_ID", QMetaType::fromType<int>());
    const QVariantList linhas[] = {
        {3, 30, "11222333000181", "1234567", 3550308},
        {4, 40, "11222333000181", "", 3550308},
        {5, 50, "11222333000181", "1234567", 3550308},
    };
    for (const QVariantList &l : linhas) {
        const int row = t.Append();
        t.SetValue(row, "NumeroLinha", l[0]);
        t.SetValue(row, "Movimento_ID", l[1]);
        t.SetValue(row, "CNPJCPF", l[2]);
        t.SetValue(row, "CNES", l[3]);
        t.SetValue(row, "MUNICIPIO_ID", l[4]);
    }
    return t;
}

TEST(LUMOLibBusca, FirstMatchingLineOfTheFile)
{
    struct
    {
        const char *cnpjcpf;
        const char *cnes;
        int municipio;
        int linha;
        int movimento;
    } const casos[] = {
        {"11222333000181", "1234567", 3550308, 3, 30},
        {"11222333000181", "", 3550308, 4, 40},
        {"11222333000181", "1234567", 0, -1, 0},
        {"1122233300018", "1234567", 3550308, -1, 0},
    };
    const TMVMemTable tabela = Linhas();
    for (const auto &c : casos) {
        Tmovimento m;
        m.SetCNPJCPF(QString::fromLatin1(c.cnpjcpf));
        m.SetCNES(QString::fromLatin1(c.cnes));
        m.SetMunicipio_ID(c.municipio);
        EXPECT_EQ(TLUMOLib::JaExisteCNPJCPF_CNES_Municipio(m, tabela), c.linha) << c.cnes;
        // A miss has two forms: the search gives -1 whichever column is asked for, while
        // GetMovimentoID gives 0. A caller has to test for the value of the method it uses.
        EXPECT_EQ(TLUMOLib::JaExisteCNPJCPF_CNES_Municipio(m, tabela, "Movimento_ID"), c.linha < 0 ? -1 : c.movimento);
        EXPECT_EQ(TLUMOLib::GetMovimentoID(m, tabela), c.movimento) << c.cnes;
    }
    EXPECT_EQ(TLUMOLib::GetFormatMaskProtocolo(), "l#####.######.######.####-#;0; ");
}

TEST_F(LUMOLibDadosTest, ExemptionFlagsOfTheCurrentCompetence)
{
    // Competence 1 holds I "S", A "n", V "s"; competence 2 has no flags.
    struct
    {
        const char *tipo;
        bool competencia1;
    } const casos[] = {{"I", true}, {"A", false}, {"V", true}, {"E", false}, {"X", false}, {"i", false}};
    // Letter case is ignored in the stored flag, where "s" counts as yes, but not in the kind
    // passed in, where "i" finds nothing.
    for (const auto &c : casos) {
        EXPECT_EQ(TLUMOLib::GetMarcouIsencaoOnus(QString::fromLatin1(c.tipo)), c.competencia1) << c.tipo;
        EXPECT_FALSE(TLUMOLib::GetMarcouIsencaoOnus(QString::fromLatin1(c.tipo), 2)) << c.tipo;
    }
    Sql().Exec("update OperadoraCompetencia set IsencaoOnusInclusao = 'N', IsencaoOnusAlteracao = 'S' "
               "where OperadoraCompetencia_ID = 1");
    EXPECT_FALSE(TLUMOLib::GetMarcouIsencaoOnus("I"));
    EXPECT_TRUE(TLUMOLib::GetMarcouIsencaoOnus("A"));
    // Competence 1 now grants "A", so the false below shows that the variable is read again at the
    // call and not remembered from earlier ones.
    TMVApplication::GetInstance().SetVar("OperadoraCompetencia_ID", "2");
    EXPECT_FALSE(TLUMOLib::GetMarcouIsencaoOnus("A"));
}

TEST_F(LUMOLibDadosTest, LinkWriterIsAllOrNothing)
{
    // Plans 10 and 11 and movements 1 and 2 are stored first, which leaves plan 99 as the one
    // unknown id in the test.
    InserirPlano(10, Operadora, "RPS", "100");
    InserirPlano(11, Operadora, "RPS", "200");
    for (int id : {1, 2})
        Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, Municipio_ID) "
                   "values (?, 1, 'V', 0)",
                   {id});
    auto tabela = [](QList<QPair<int, int>> pares) {
        TMVMemTable t;
        t.AddColumn("Movimento_ID", QMetaType::fromType<int>());
        t.AddColumn("Plano_ID", QMetaType::fromType<int>());
        for (const auto &[movimento, plano] : pares) {
            const int row = t.Append();
            t.SetValue(row, "Movimento_ID", movimento);
            t.SetValue(row, "Plano_ID", plano);
        }
        return t;
    };
    TLUMOLib::SalvarVinculo(tabela({{1, 10}, {1, 11}, {2, 10}}));
    EXPECT_EQ(Sql().Count("MovimentoVinculo"), 3);

    // Plan 99 does not exist: the third insert fails and none of the batch stays.
    EXPECT_THROW(TLUMOLib::SalvarVinculo(tabela({{2, 11}, {1, 10}, {2, 99}})), EMVDatabaseError);
    EXPECT_EQ(Sql().Count("MovimentoVinculo"), 3);
}

} // namespace
