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
        FEditor->CarregarVinculos(0);
    }

    static Tmovimento Vinculacao()
    {
        Tmovimento m = TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvVinculacao);
        m.SetCNPJCPF("11222333000181");
        m.SetCNES("1234567");
        m.SetMunicipio_ID(3550308);
        return m;
    }

    QList<int> Vinculos(int movimento)
    {
        QList<int> planos;
        for (const QVariantList &row :
             Sql().Rows("select Plano_ID from MovimentoVinculo where Movimento_ID = ? order by 1", {movimento}))
            planos.append(row.at(0).toInt());
        return planos;
    }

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
    EXPECT_FALSE(FCadastro.Salvar(m, true, *FEditor));
    EXPECT_EQ(Textos(FCadastro.Alerts()), QStringList{"Deve ser marcado ao menos uma vinculação de planos"});
    EXPECT_EQ(Sql().Count("Movimento"), 0);
}

TEST_F(MovimentoCadastroTest, StoresTheMovementWithItsLinks)
{
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, Municipio_ID) "
               "values (41, 2, 'E', 0)");
    Tmovimento m = Vinculacao();
    m.SetProtocolo("A12345123456123456");
    FEditor->SetMarcado(11, true);
    ASSERT_TRUE(FCadastro.Salvar(m, true, *FEditor)) << FCadastro.Alerts().ToStringMessage().toStdString();
    EXPECT_EQ(m.Movimento_ID(), 42);
    EXPECT_EQ(Vinculos(42), QList<int>{11});
    const auto lido = TmovimentoDAL().Find(42);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->Protocolo(), "A12345123456123456");

    // The same provider again in the competence is refused.
    Tmovimento outro = Vinculacao();
    EXPECT_FALSE(FCadastro.Salvar(outro, true, *FEditor));
    EXPECT_EQ(Textos(FCadastro.Alerts()), QStringList{"Já existe um movimento cadastrado para esse prestador"});

    // Editing rewrites the links.
    FEditor->CarregarVinculos(42);
    FEditor->MarcarTodos();
    ASSERT_TRUE(FCadastro.Salvar(m, false, *FEditor));
    EXPECT_EQ(Vinculos(42), (QList<int>{10, 11}));
}

TEST_F(MovimentoCadastroTest, ExclusionKeepsNoPlans)
{
    Tmovimento m = Vinculacao();
    m.SetTipoMovimento_ID("E");
    FEditor->MarcarTodos();
    ASSERT_TRUE(FCadastro.Salvar(m, true, *FEditor));
    EXPECT_TRUE(Vinculos(m.Movimento_ID()).isEmpty());
}

TEST_F(MovimentoCadastroTest, ChangedIdentificationNeedsACurrentField)
{
    Tmovimento m = TMovimentoCadastro::NovoMovimento(TTipoMovimento::mvAlteracao);
    m.SetCNPJCPF("11222333000181");
    m.SetAlteraChaveAtual("S");
    EXPECT_FALSE(FCadastro.Salvar(m, true, *FEditor));
    EXPECT_EQ(Textos(FCadastro.Alerts()),
              QStringList{"O campo \"A identificação atual na ANS é diferente da constante nos dados para Alteração\" "
                          "está marcado.\r\nPor isso deve ser informado ao menos um campo para realizar a alteração."});
    m.SetCNESAtual("7654321");
    EXPECT_TRUE(FCadastro.Salvar(m, true, *FEditor)) << FCadastro.Alerts().ToStringMessage().toStdString();
}

TEST_F(MovimentoCadastroTest, FailedLinkSaveStoresNothing)
{
    Tmovimento m = Vinculacao();
    FEditor->MarcarTodos();
    Sql().Exec("delete from Plano where Plano_ID = 11");
    EXPECT_THROW(FCadastro.Salvar(m, true, *FEditor), EMVDatabaseError);
    EXPECT_EQ(m.Movimento_ID(), 0);
    EXPECT_EQ(Sql().Count("Movimento"), 0);
    EXPECT_EQ(Sql().Count("MovimentoVinculo"), 0);
}

} // namespace
