/*
 * Tests how a movement and the plans marked for it are checked and stored as one unit. Salvar
 * receives the movement, its stored version or null, and the editor that holds the marked plans; a
 * refusal returns false and leaves the reason in Alerts(), while a database failure throws and
 * stores nothing. SetUp has to store the plans before the editor loads them. The other tests call
 * the steps around saving on their own: new values, the look-up of a registered provider, the
 * current key check and the question about a swapped identifier.
 */
#include "EMVException.h"
#include "PrestadorMovimentoFixture.h"
#include "movimento/TGerenciarVinculoMovimento.h"
#include "movimento/TMovimentoCadastro.h"
#include "movimento/TmovimentoDAL.h"

#include <memory>

namespace {

class MovimentoCadastroTest : public PrestadorMovimentoFixture
{
protected:
    void SetUp() override
    {
        PrestadorMovimentoFixture::SetUp();
        InserirPlano(10, Operadora, "RPS", "100");
        InserirPlano(11, Operadora, "RPS", "200");
        // Made once the operator and the connection are set.
        FEditor = std::make_unique<TGerenciarVinculoMovimento>();
        // Movement 0 has no links, so both plans start unmarked; a test marks what it needs before
        // it saves.
        FEditor->CarregarVinculos(0);
    }

    // Carries a full identification, so that whether it can be saved depends on the marked plans
    // or on a duplicate, not on missing fields.
    static Tmovimento Vinculacao()
    {
        Tmovimento m = TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvVinculacao);
        m.SetCNPJCPF("11222333000181");
        m.SetCNES("1234567");
        m.SetMunicipio_ID(3550308);
        return m;
    }

    // Ordered by plan id, which lets the tests compare with a fixed list.
    QList<int> Vinculos(int movimento)
    {
        QList<int> planos;
        for (const QVariantList &row :
             Sql().Rows("select Plano_ID from MovimentoVinculo where Movimento_ID = ? order by 1", {movimento}))
            planos.append(row.at(0).toInt());
        return planos;
    }

    // Held by pointer because members are constructed before SetUp runs, too early for the editor.
    std::unique_ptr<TGerenciarVinculoMovimento> FEditor;
    TMovimentoCadastro FCadastro;
};

TEST_F(MovimentoCadastroTest, NewMovementValues)
{
    Sql().Exec("insert into OperadoraOpcao (Operadora_ID, Municipio_ID) values (?, 3304557)", {Operadora});
    const Tmovimento inclusao = TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvInclusao);
    EXPECT_EQ(inclusao.TipoMovimento_ID(), "I");
    EXPECT_EQ(inclusao.OperadoraCompetencia_ID(), 1);
    EXPECT_EQ(inclusao.IsencaoOnus(), "N");
    EXPECT_EQ(inclusao.Municipio_ID(), 3304557);
    // Starting values depend on the kind: urgency is "N" on an inclusion but empty on an
    // exclusion, and AlteraChaveAtual is "N" on an alteration but empty on an inclusion.
    EXPECT_EQ(inclusao.UrgenciaEmergencia(), "N");
    EXPECT_EQ(inclusao.Prestador_ID(), 0);
    EXPECT_TRUE(inclusao.AlteraChaveAtual().isEmpty());
    EXPECT_EQ(TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvAlteracao).AlteraChaveAtual(), "N");
    EXPECT_EQ(TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvExclusao).TipoMovimento_ID(), "E");
    EXPECT_TRUE(TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvExclusao).UrgenciaEmergencia().isEmpty());
}

TEST_F(MovimentoCadastroTest, LinkingNeedsAPlan)
{
    Tmovimento m = Vinculacao();
    // Null as the second argument marks a movement that has no stored version yet.
    EXPECT_FALSE(FCadastro.Salvar(m, nullptr, *FEditor));
    EXPECT_EQ(Textos(FCadastro.Alerts()), QStringList{"Deve ser marcado ao menos uma vinculação de planos"});
    EXPECT_EQ(Sql().Count("Movimento"), 0);
}

TEST_F(MovimentoCadastroTest, StoresTheMovementWithItsLinks)
{
    // Occupies id 41 in another competence. The saved movement then gets 42, so numbering runs
    // across competences.
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, Municipio_ID) "
               "values (41, 2, 'E', 0)");
    Tmovimento m = Vinculacao();
    m.SetProtocolo("A12345123456123456");
    FEditor->SetMarcado(11, true);
    ASSERT_TRUE(FCadastro.Salvar(m, nullptr, *FEditor)) << FCadastro.Alerts().ToStringMessage().toStdString();
    EXPECT_EQ(m.Movimento_ID(), 42);
    EXPECT_EQ(Vinculos(42), QList<int>{11});
    const auto lido = TmovimentoDAL().Find(42);
    ASSERT_TRUE(lido.has_value());
    // The insert of TmovimentoDAL leaves Protocolo null, so Salvar has to write it in a further
    // step for it to be found here.
    EXPECT_EQ(lido->Protocolo(), "A12345123456123456");

    // The same provider again in the competence is refused.
    Tmovimento outro = Vinculacao();
    // Plan 11 is still marked in the editor, so this refusal comes from the duplicate and not from
    // a lack of plans.
    EXPECT_FALSE(FCadastro.Salvar(outro, nullptr, *FEditor));
    EXPECT_EQ(Textos(FCadastro.Alerts()), QStringList{"Já existe um movimento cadastrado para esse prestador"});

    // Editing rewrites the links.
    FEditor->CarregarVinculos(42);
    FEditor->MarcarTodos();
    // m kept id 42 from the first save, so the duplicate search skips its own row. The links end
    // as the marked set {10, 11}, with plan 11 stored once and not twice.
    ASSERT_TRUE(FCadastro.Salvar(m, &*lido, *FEditor));
    EXPECT_EQ(Vinculos(42), (QList<int>{10, 11}));
}

TEST_F(MovimentoCadastroTest, ExclusionKeepsNoPlans)
{
    Tmovimento m = Vinculacao();
    // Plans are marked on purpose: an exclusion is saved without them, and no alert is raised
    // about it.
    m.SetTipoMovimento_ID("E");
    FEditor->MarcarTodos();
    ASSERT_TRUE(FCadastro.Salvar(m, nullptr, *FEditor));
    EXPECT_TRUE(Vinculos(m.Movimento_ID()).isEmpty());
}

TEST_F(MovimentoCadastroTest, ChangedIdentificationNeedsACurrentField)
{
    Tmovimento m = TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvAlteracao);
    m.SetCNPJCPF("11222333000181");
    m.SetAlteraChaveAtual("S");
    EXPECT_FALSE(FCadastro.Salvar(m, nullptr, *FEditor));
    EXPECT_EQ(Textos(FCadastro.Alerts()),
              QStringList{"O campo \"A identificação atual na ANS é diferente da constante nos dados para Alteração\" "
                          "está marcado.\r\nPor isso deve ser informado ao menos um campo para realizar a alteração."});
    // One current field is enough; the same movement is then accepted.
    m.SetCNESAtual("7654321");
    EXPECT_TRUE(FCadastro.Salvar(m, nullptr, *FEditor)) << FCadastro.Alerts().ToStringMessage().toStdString();
}

TEST_F(MovimentoCadastroTest, FailedLinkSaveStoresNothing)
{
    Tmovimento m = Vinculacao();
    FEditor->MarcarTodos();
    // The plan disappears after it was marked, so the editor still hands it over and storing its
    // link fails.
    Sql().Exec("delete from Plano where Plano_ID = 11");
    EXPECT_THROW(FCadastro.Salvar(m, nullptr, *FEditor), EMVDatabaseError);
    // The caller's object ends without an id too, in step with the tables, where neither the
    // movement nor the link to plan 10 remains.
    EXPECT_EQ(m.Movimento_ID(), 0);
    EXPECT_EQ(Sql().Count("Movimento"), 0);
    EXPECT_EQ(Sql().Count("MovimentoVinculo"), 0);
}

TEST_F(MovimentoCadastroTest, RegisteredProviderBehindAnIdentification)
{
    InserirPrestador(7, Operadora, "11222333000181", "1234567", 3550308);
    Sql().Exec("update Prestador set DtInicioPrestServico = '2020-03-15' where Prestador_ID = 7");
    struct Case
    {
        const char *Name;
        const char *CNPJCPF;
        const char *CNES;
        int Municipio;
        bool Encontrado;
    };
    // The two misses each differ from the stored provider in a single value, which shows that
    // CNPJ/CPF alone does not identify it.
    const Case cases[] = {
        {"same CNPJ/CPF, CNES and municipality", "11222333000181", "1234567", 3550308, true},
        {"another CNES", "11222333000181", "7654321", 3550308, false},
        {"another municipality", "11222333000181", "1234567", 3304557, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Tmovimento m = Vinculacao();
        m.SetCNPJCPF(c.CNPJCPF);
        m.SetCNES(c.CNES);
        m.SetMunicipio_ID(c.Municipio);
        // A miss has to reset this id to 0; if it stayed, the movement would point to a provider
        // that does not fit its identification.
        m.SetPrestador_ID(99); // from an earlier look-up
        const auto registrado = TMovimentoCadastro::AplicarPrestadorRegistrado(m);
        EXPECT_EQ(registrado.Encontrado, c.Encontrado);
        if (c.Encontrado) {
            EXPECT_EQ(m.Prestador_ID(), 7);
            EXPECT_EQ(registrado.RazaoSocial, "PRESTADOR DE TESTE");
            EXPECT_EQ(registrado.Municipio_ID, 3550308);
            EXPECT_EQ(registrado.MunicipioUF, "SP");
            EXPECT_EQ(registrado.DtInicioPrestServico, QDate(2020, 3, 15));
        } else {
            EXPECT_EQ(m.Prestador_ID(), 0);
            // Names are filled with "?" when nothing is found, so a caller should test Encontrado
            // and not look for an empty name.
            EXPECT_EQ(registrado.RazaoSocial, "?");
            EXPECT_EQ(registrado.MunicipioNome, "?");
            EXPECT_FALSE(registrado.DtInicioPrestServico.isValid());
        }
    }
}

TEST_F(MovimentoCadastroTest, ChangedIdentificationIsJudgedByTheFlagReadAsYesOrNo)
{
    struct Case
    {
        const char *Name;
        const char *Tipo;
        const char *Flag;
        const char *CNPJCPFAtual;
        int MunicipioAtual;
        bool Aceito;
    };
    // "S", "s" and "SIM" all read as yes, and one current field, even the municipality alone,
    // satisfies the check. Municipality 0 counts as not informed.
    const Case cases[] = {
        {"flag S, nothing current", "A", "S", "", 0, false},
        {"flag s in lower case", "A", "s", "", 0, false},
        {"flag SIM", "A", "SIM", "", 0, false},
        {"flag N", "A", "N", "", 0, true},
        {"current municipality only", "A", "S", "", 3550308, true},
        {"current CNPJ only", "A", "S", "11222333000181", 0, true},
        {"an inclusion never asks", "I", "S", "", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Tmovimento m = TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvAlteracao);
        m.SetTipoMovimento_ID(c.Tipo);
        m.SetAlteraChaveAtual(c.Flag);
        m.SetCNPJCPFAtual(c.CNPJCPFAtual);
        m.SetMunicipio_IDAtual(c.MunicipioAtual);
        EXPECT_EQ(FCadastro.VerificarChaveAtual(m), c.Aceito);
        // The same FCadastro serves all cases. Three refusals come first, so a count of 1 holds
        // only if each check drops the alerts of the one before.
        EXPECT_EQ(FCadastro.Alerts().Count(), c.Aceito ? 0 : 1);
    }
}

TEST_F(MovimentoCadastroTest, QuestionWhenAnAlterationSwapsCNPJAndCPF)
{
    struct Case
    {
        const char *Tipo;
        const char *CNPJCPF;
        const char *Atual;
        const char *Pergunta;
    };
    // CNPJCPF is the new number and Atual the one it replaces. The lengths 11 and 14 tell them
    // apart: a question arises when an alteration goes from one to the other, not between two
    // CNPJs or when the current number is empty.
    const Case cases[] = {
        {"A", "52998224725", "11222333000181", "Você está prestes a trocar um CNPJ por um CPF. Deseja continuar?"},
        {"A", "11222333000181", "52998224725", "Você está prestes a trocar um CPF por um CNPJ. Deseja continuar?"},
        {"A", "11222333000181", "11444777000161", ""},
        {"A", "52998224725", "", ""},
        {"I", "52998224725", "11222333000181", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.CNPJCPF) + " over " + c.Atual);
        Tmovimento m = TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvAlteracao);
        m.SetTipoMovimento_ID(c.Tipo);
        m.SetCNPJCPF(c.CNPJCPF);
        m.SetCNPJCPFAtual(c.Atual);
        // The method returns just the text, empty when there is nothing to ask; showing it and
        // acting on the answer is left to the caller.
        EXPECT_EQ(TMovimentoCadastro::PerguntaTrocaIdentificador(m), QString::fromUtf8(c.Pergunta));
    }
}

TEST_F(MovimentoCadastroTest, MissingMovementCannotBeOpened)
{
    // No movement has this id, and the load throws instead of returning an empty movement that
    // could be mistaken for a new one.
    EXPECT_THROW(TMovimentoCadastro::CarregarMovimento(12345), EMVException);
}

} // namespace
