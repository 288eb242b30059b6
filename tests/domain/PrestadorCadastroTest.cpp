/*
 * Exercises the provider registration against the test database: defaults for a new provider,
 * saving with plan links, refusals and deletion. TGerenciarVinculoPrestador holds the marked plans
 * and must be loaded for a provider before marks are set; Salvar then validates the provider and
 * stores it together with those links. Broken rules come back as false plus alerts, while database
 * failures arrive as exceptions and must leave the stored data unchanged.
 */
#include "EMVException.h"
#include "PrestadorMovimentoFixture.h"
#include "prestador/TGerenciarVinculoPrestador.h"
#include "prestador/TPrestadorCadastro.h"
#include "prestador/TPrestadorDAL.h"

namespace {

TPrestador Valido()
{
    // Starting from the defaults matters: they supply UrgenciaEmergencia as N, a field the rules
    // do not accept empty in a new provider.
    TPrestador p = TPrestadorCadastro::NovoPrestador();
    p.SetClassificacao_ID("3");
    p.SetCNPJCPF("11222333000181");
    p.SetCNES("1234567");
    p.SetRazaoSocial("CLINICA BOA VIDA");
    // An own provider needs no contract type, date or intermediary, so those fields stay empty,
    // and the date limit for class 3 does not come into play.
    p.SetRelacaoOperadora_ID("P");
    p.SetDtInicioPrestServico(QDate(2010, 2, 1));
    p.SetDispServico_ID("T");
    return p;
}

class PrestadorCadastroTest : public PrestadorMovimentoFixture
{
protected:
    void SetUp() override
    {
        PrestadorMovimentoFixture::SetUp();
        InserirPlano(10, Operadora, "RPS", "100");
        InserirPlano(11, Operadora, "RPS", "200");
        // Same CNPJ and CNES as Valido(), but with another operator. It shows that the duplicate
        // check looks at one operator only, and it counts as one row in the Prestador totals
        // below.
        InserirPrestador(5, OutraOperadora, "11222333000181", "1234567", 0);
    }

    // Reads the stored links directly from the table, sorted by plan so that they can be compared
    // with a literal list.
    QList<int> Vinculos(int prestador)
    {
        QList<int> planos;
        for (const QVariantList &row :
             Sql().Rows("select Plano_ID from PrestadorVinculo where Prestador_ID = ? order by 1", {prestador}))
            planos.append(row.at(0).toInt());
        return planos;
    }
};

TEST_F(PrestadorCadastroTest, NewProviderDefaults)
{
    TPrestador semOpcoes = TPrestadorCadastro::NovoPrestador();
    EXPECT_EQ(semOpcoes.UrgenciaEmergencia(), "N");
    EXPECT_EQ(semOpcoes.Municipio_ID(), 0);
    Sql().Exec("insert into OperadoraOpcao (Operadora_ID, Municipio_ID) values (?, 3550308)", {Operadora});
    // The second call sees the row just inserted, so the default municipality is looked up on
    // every call and not remembered from the first.
    EXPECT_EQ(TPrestadorCadastro::NovoPrestador().Municipio_ID(), 3550308);
}

TEST_F(PrestadorCadastroTest, RelationOtherThanContractedClearsTheContractFields)
{
    // The empty relation is included because only C keeps the contract fields; no choice at all
    // clears them just as P does.
    for (const char *relacao : {"P", "", "C"}) {
        TPrestador p;
        p.SetRelacaoOperadora_ID(QString::fromLatin1(relacao));
        p.SetTipoContratualizacao_ID("I");
        p.SetRegistroANSIntermediaria("010031");
        p.SetDtContratualizacao(QDate(2010, 1, 1));
        TPrestadorCadastro::AjustarPelaRelacao(p);
        const bool contratado = QString::fromLatin1(relacao) == "C";
        // The fields are enabled under the same condition that keeps their values, so a disabled
        // field is not left holding data.
        EXPECT_EQ(TPrestadorCadastro::CamposDeContratoHabilitados(p.RelacaoOperadora_ID()), contratado);
        EXPECT_EQ(p.TipoContratualizacao_ID().isEmpty(), !contratado) << relacao;
        EXPECT_EQ(p.RegistroANSIntermediaria().isEmpty(), !contratado) << relacao;
        EXPECT_EQ(p.DtContratualizacao().isValid(), contratado) << relacao;
    }
}

TEST_F(PrestadorCadastroTest, SavesANewProviderWithItsLinks)
{
    // Makes 8 the highest key, so the new provider gets 9. Its CNPJ/CPF and CNES differ from those
    // of Valido(), which keeps the duplicate check out of the way.
    InserirPrestador(8, Operadora, "52998224725", "7654321", 0);
    TGerenciarVinculoPrestador vinculos;
    // Key 0 stands for a provider not stored yet: its plans start unmarked, so only plan 11 is
    // linked.
    vinculos.CarregarVinculos(0);
    vinculos.SetMarcado(11, true);

    TPrestador p = Valido();
    TPrestadorCadastro cadastro;
    // A null second argument means there is no stored version, so Salvar inserts, and it writes
    // the new key and the operator back into p.
    ASSERT_TRUE(cadastro.Salvar(p, nullptr, vinculos)) << cadastro.Alerts().ToStringMessage().toStdString();
    EXPECT_EQ(p.Prestador_ID(), 9); // largest key (any operator) plus one
    EXPECT_EQ(p.Operadora_ID(), Operadora);
    EXPECT_EQ(TPrestadorDAL().Find(9)->RazaoSocial(), "CLINICA BOA VIDA");
    EXPECT_EQ(Vinculos(9), QList<int>{11});

    // Saved again as an existing provider: no duplicate check, links rewritten.
    const TPrestador lido = *TPrestadorDAL().Find(9);
    vinculos.CarregarVinculos(9);
    vinculos.MarcarTodos();
    p.SetRazaoSocial("CLINICA VIDA NOVA");
    // Passing the stored version makes this an update under key 9. The provider's own CNPJ and
    // CNES therefore do not count as a duplicate.
    ASSERT_TRUE(cadastro.Salvar(p, &lido, vinculos));
    EXPECT_EQ(TPrestadorDAL().Find(9)->RazaoSocial(), "CLINICA VIDA NOVA");
    EXPECT_EQ(Vinculos(9), (QList<int>{10, 11}));
}

TEST_F(PrestadorCadastroTest, RefusesBrokenRulesAndDuplicates)
{
    TGerenciarVinculoPrestador vinculos;
    // No plan is marked here, and the first valid save below still succeeds, so links are
    // optional.
    vinculos.CarregarVinculos(0);
    TPrestadorCadastro cadastro;

    TPrestador invalido = Valido();
    invalido.SetCNES("12");
    EXPECT_FALSE(cadastro.Salvar(invalido, nullptr, vinculos));
    EXPECT_EQ(Textos(cadastro.Alerts()),
              QStringList{"Código CNES inválido, deve conter 7 dígitos, informado 12"});

    TPrestador longo = Valido();
    // 8 characters plus 60 make 68, over the limit of 60. The expected list holds this alert
    // alone, so the CNES alert of the previous attempt is gone: Salvar does not carry alerts over,
    // unlike IsValid.
    longo.SetRazaoSocial(QStringLiteral("CLINICA ") + QString(60, QLatin1Char('X')));
    EXPECT_FALSE(cadastro.Salvar(longo, nullptr, vinculos));
    EXPECT_EQ(Textos(cadastro.Alerts()),
              QStringList{"O tamanho máximo para o campo \"Razão Social\" deve ser 60 caracteres."});

    // The same CNPJ/CPF and CNES with another operator does not count.
    TPrestador primeiro = Valido();
    ASSERT_TRUE(cadastro.Salvar(primeiro, nullptr, vinculos));
    TPrestador segundo = Valido();
    // A different municipality does not make it a different provider; CNPJ/CPF and CNES decide.
    segundo.SetMunicipio_ID(3550308);
    EXPECT_FALSE(cadastro.Salvar(segundo, nullptr, vinculos));
    EXPECT_EQ(Textos(cadastro.Alerts()), QStringList{"Já existe cadastro para este CNPJ/CPF + CNES"});
    // Provider 5 from SetUp plus primeiro; none of the refused ones was written.
    EXPECT_EQ(Sql().Count("Prestador"), 2);
}

TEST_F(PrestadorCadastroTest, FailedLinkSaveLeavesProviderAndLinksAsTheyWere)
{
    TGerenciarVinculoPrestador vinculos;
    vinculos.CarregarVinculos(0);
    vinculos.SetMarcado(10, true);
    TPrestador p = Valido();
    TPrestadorCadastro cadastro;
    ASSERT_TRUE(cadastro.Salvar(p, nullptr, vinculos));
    const int id = p.Prestador_ID();

    // Plan 11 vanishes after the editor listed it: its link breaks the foreign key.
    const TPrestador lido = *TPrestadorDAL().Find(id);
    vinculos.CarregarVinculos(id);
    // Has to happen before the plan is deleted, so that the list still holds plan 11 and tries to
    // link it.
    vinculos.MarcarTodos();
    Sql().Exec("delete from Plano where Plano_ID = 11");
    TPrestador alterado = p;
    alterado.SetRazaoSocial("NOME QUE NAO FICA");
    // The provider's new name and the links have to be undone together: afterwards the old name
    // and the single link to plan 10 are both still there.
    EXPECT_THROW(cadastro.Salvar(alterado, &lido, vinculos), EMVDatabaseError);
    EXPECT_EQ(TPrestadorDAL().Find(id)->RazaoSocial(), "CLINICA BOA VIDA");
    EXPECT_EQ(Vinculos(id), QList<int>{10});

    // A new provider whose links fail is not stored at all, and keeps no key.
    TPrestador novo = Valido();
    // A CNES of its own gets it past the duplicate check, which would return false before the
    // links were tried. The marks still include the deleted plan 11.
    novo.SetCNES("7777777");
    EXPECT_THROW(cadastro.Salvar(novo, nullptr, vinculos), EMVDatabaseError);
    EXPECT_EQ(novo.Prestador_ID(), 0);
    EXPECT_EQ(Sql().Count("Prestador"), 2);
}

TEST_F(PrestadorCadastroTest, DeletionChecksAndQuestion)
{
    InserirPrestador(1, Operadora, "11222333000181", "1234567", 3550308);
    InserirPrestador(2, Operadora, "52998224725", "7654321", 0);
    // One movement for provider 1 is enough to block its deletion; provider 2 has none.
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, Prestador_ID, "
               "Municipio_ID) values (1, 2, 'E', 1, 0)");
    EXPECT_EQ(TPrestadorCadastro::MotivoParaNaoExcluir(1),
              "Não é possível excluir o Prestador pois o mesmo possui movimento.");
    // An empty reason means the provider may be deleted.
    EXPECT_EQ(TPrestadorCadastro::MotivoParaNaoExcluir(2), QString());

    TPrestador p = *TPrestadorDAL().Find(1);
    // The question shows the CNPJ with its mask, 11222333000181 as 11.222.333/0001-81, but the
    // municipality as its bare code.
    EXPECT_EQ(TPrestadorCadastro::ConfirmacaoExclusao(p),
              "Deseja excluir o Prestador ?\r\n\r\nCNPJ/CPF: 11.222.333/0001-81\r\nCNES: 1234567\r\n"
              "Municipio: 3550308\r\nRazão Social/Nome: PRESTADOR DE TESTE");

    // Gives provider 2 a link, so the test can tell that Excluir removes the links along with the
    // provider.
    Sql().Exec("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (2, 10)");
    TPrestadorCadastro::Excluir(2);
    EXPECT_FALSE(TPrestadorDAL().Find(2).has_value());
    EXPECT_TRUE(Vinculos(2).isEmpty());
}

} // namespace
