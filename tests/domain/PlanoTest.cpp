/*
 * Follows a health plan through its life: rules, entry, saving, lookup and deletion. TPlanoBLL
 * judges the values alone and answers with alerts. TPlanoCadastro runs it and then adds checks
 * that answer with a titled message instead, such as the duplicate within an operator, before
 * Salvar writes the plan. TPlanoExclusao looks for links that forbid a deletion, and
 * TPlanoLocalizacao turns operator, type and code into a plan id. The first tests need no
 * database; those on PlanoTest use the working file with two operators.
 */
#include "OperadoraFixture.h"

#include "EMVException.h"
#include "plano/TPlano.h"
#include "plano/TPlanoCadastro.h"
#include "plano/TPlanoExclusao.h"
#include "plano/TPlanoLocalizacao.h"

#include <functional>

namespace
{

// The starting point that each test spoils in one respect. Novo leaves every segmentation at N,
// which the rules refuse, so Hospitalar is set here to make the plan valid. The code has 10
// digits, the most an RPS plan may have.
TPlanoModel PlanoValido()
{
    TPlanoModel plano;
    TPlanoCadastro::Novo(plano);
    plano.SetCodigoPlano(QStringLiteral("4567890123"));
    plano.SetNome(QStringLiteral("PLANO OURO"));
    plano.SetHospitalar(QStringLiteral("S"));
    return plano;
}

const QString Segmentacao = QStringLiteral("Você deve marcar ao menos uma segmentação");

// One rule case: a change applied to a valid plan and the alerts it must cause, in order. An empty
// list means the plan stays valid.
struct PlanoCaso {
    const char *nome;
    std::function<void(TPlanoModel &)> alterar;
    QStringList esperado;
};

class PlanoTest : public OperadoraFixture
{
protected:
    // Two operators are needed to show that plans are looked up and kept unique per operator.
    void SetUp() override
    {
        OperadoraFixture::SetUp();
        InserirOperadora(QStringLiteral("123455"));
        InserirOperadora(QStringLiteral("010031"));
    }
};

} // namespace

// The expected texts are compared letter by letter, spaces and labels included. Some values break
// two rules and give two alerts, the general length first and the plan's own rule after it, as
// SCPAX does for the type. Inativo accepts even X, since only its length is checked.
TEST(PlanoBLL, Rules)
{
    const PlanoCaso casos[] = {
        { "valid RPS", [](TPlanoModel &) {}, {} },
        { "rps in lower case passes the type rule and gets the RPS size rule",
            [](TPlanoModel &p) {
                // The type is compared without regard to case, so rps is accepted and the limit of
                // 10 applies to these 11 digits.
                p.SetTipoPlano_ID("rps");
                p.SetCodigoPlano("12345678901");
            },
            { "O Número do Plano informado é inválido. Deve conter no máximo 10 dígitos. "
              "Informado: 12345678901" } },
        { "SCPA code of 20 characters",
            [](TPlanoModel &p) {
                // Ten letters, a hyphen and nine digits make 20 characters, exactly the limit.
                // Letters and hyphen are allowed for this type.
                p.SetTipoPlano_ID("SCPA");
                p.SetCodigoPlano("ABCDEFGHIJ-123456789");
            },
            {} },
        { "SCPA code of 21 characters",
            [](TPlanoModel &p) {
                // One character more, 21, breaks both the column's length and the limit of the
                // type.
                p.SetTipoPlano_ID("scpa");
                p.SetCodigoPlano("ABCDEFGHIJ-1234567890");
            },
            { "O tamanho máximo para o campo \"CodigoPlano\" deve ser 20 caracteres.",
                "O Código do Plano informado é inválido. Deve conter no máximo 20 dígitos. "
                "Informado:ABCDEFGHIJ-1234567890" } },
        { "unknown type", [](TPlanoModel &p) { p.SetTipoPlano_ID("Xy"); },
            { "O Tipo do Plano informado é inválido, valores aceitos RPS e SCPA. Informado: Xy" } },
        { "type too long", [](TPlanoModel &p) { p.SetTipoPlano_ID("SCPAX"); },
            { "O tamanho máximo para o campo \"TipoPlano\" deve ser 4 caracteres.",
                "O Tipo do Plano informado é inválido, valores aceitos RPS e SCPA. Informado: "
                "SCPAX" } },
        { "code and name empty",
            [](TPlanoModel &p) {
                // Blanks count as an empty code, so this gives the same alert as no code at all.
                p.SetCodigoPlano("  ");
                p.SetNome("");
            },
            { "O campo Número/Código do plano deve ser preenchido ",
                "O campo nome deve ser preenchido " } },
        { "no segmentation", [](TPlanoModel &p) { p.SetHospitalar("N"); }, { Segmentacao } },
        { "segmentation read as a yes/no word",
            [](TPlanoModel &p) {
                // The word sim counts as a marked segmentation, so the alert for having none does
                // not appear. The value is still refused for its length and because it is neither
                // S nor N.
                p.SetHospitalar("N");
                p.SetOdontologico("sim");
            },
            { "O tamanho máximo para o campo \"Odontologico\" deve ser 1 caracteres.",
                "O campo Odontológico informado é inválido. Os valores aceitos são S e N. "
                "Informado sim" } },
        { "lower-case s passes Hospitalar but not SemBeneficiario",
            [](TPlanoModel &p) {
                // Hospitalar accepts a lower-case s, also as the one marked segmentation, while
                // SemBeneficiario demands the capital letter.
                p.SetHospitalar("s");
                p.SetSemBeneficiario("s");
            },
            { "O campo Sem Beneficiário informado é inválido. Os valores aceitos são S e N. "
              "Informado s" } },
        { "empty flags",
            [](TPlanoModel &p) {
                // An empty flag is neither S nor N, so each of the four gets its alert, after the
                // one for having no segmentation marked.
                p.SetHospitalar("");
                p.SetAmbulatorial("");
                p.SetOdontologico("");
                p.SetSemBeneficiario("");
            },
            { Segmentacao,
                "O campo Hospitalar informado é inválido. os valores os aceitos são S e N. "
                "Informado ",
                "O campo Ambulatorial informado é inválido. Os valores aceitos são S e N. "
                "Informado ",
                "O campo Sem Beneficiário informado é inválido. Os valores aceitos são S e N. "
                "Informado ",
                "O campo Odontológico informado é inválido. Os valores aceitos são S e N. "
                "Informado " } },
        { "inactive has only its length rule", [](TPlanoModel &p) { p.SetInativo("X"); }, {} },
        { "name too long", [](TPlanoModel &p) { p.SetNome(QString(61, QLatin1Char('N'))); },
            { "O tamanho máximo para o campo \"Nome\" deve ser 60 caracteres." } },
        { "no-beneficiary flag label", [](TPlanoModel &p) { p.SetSemBeneficiario("NN"); },
            { "O tamanho máximo para o campo \"SegmentacaoID\" deve ser 1 caracteres.",
                "O campo Sem Beneficiário informado é inválido. Os valores aceitos são S e N. "
                "Informado NN" } },
    };
    for (const auto &caso : casos) {
        // Each case starts from a new valid plan and a new BLL, so neither changes nor alerts
        // carry over.
        TPlanoModel plano = PlanoValido();
        caso.alterar(plano);
        TPlanoBLL bll;
        EXPECT_EQ(bll.IsValid(plano, true), caso.esperado.isEmpty()) << caso.nome;
        EXPECT_EQ(OperadoraFixture::Textos(bll.GetAlertList()), caso.esperado) << caso.nome;
    }
}

// The order of the layout is part of the check, because it names the columns of an import. A new
// plan starts as RPS with every flag at N, so it is not yet valid until a segmentation is marked.
TEST(PlanoBLL, ImportLayoutAndDefaults)
{
    EXPECT_EQ(TPlanoBLL::GetLayoutImportacao(),
        QStringList({ "TipoPlano_ID", "CodigoPlano", "Nome", "Hospitalar", "Ambulatorial",
            "Odontologico", "SemBeneficiario", "Inativo" }));
    TPlanoModel novo;
    TPlanoCadastro::Novo(novo);
    EXPECT_EQ(novo.TipoPlano_ID(), QStringLiteral("RPS"));
    for (const QString &flag : { novo.SemBeneficiario(), novo.Hospitalar(), novo.Ambulatorial(),
             novo.Odontologico(), novo.Inativo() })
        EXPECT_EQ(flag, QStringLiteral("N"));
}

// Helpers for the code field, which depend on the chosen type. RPS takes digits up to 10
// characters, SCPA also letters, up to 20. Backspace has to be accepted too, or a typed code could
// not be corrected.
TEST(PlanoCadastro, CodeFieldWhileTyping)
{
    EXPECT_EQ(TPlanoCadastro::TamanhoMaximoCodigo("RPS"), 10);
    EXPECT_EQ(TPlanoCadastro::TamanhoMaximoCodigo("SCPA"), 20);
    EXPECT_TRUE(TPlanoCadastro::AceitaCaractere("RPS", QLatin1Char('7')));
    EXPECT_TRUE(TPlanoCadastro::AceitaCaractere("RPS", QLatin1Char('\b')));
    EXPECT_FALSE(TPlanoCadastro::AceitaCaractere("RPS", QLatin1Char('A')));
    EXPECT_TRUE(TPlanoCadastro::AceitaCaractere("SCPA", QLatin1Char('A')));
    // Adjusting cuts the code to the type's limit, 14 letters to 10 here, but does not remove
    // letters. That is left to the check before saving.
    EXPECT_EQ(TPlanoCadastro::AjustarCodigo("RPS", "ABCDEFGHIJKLMN"), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(
        TPlanoCadastro::AjustarCodigo("SCPA", "ABCDEFGHIJKLMN"), QStringLiteral("ABCDEFGHIJKLMN"));
}

TEST_F(PlanoTest, SavingANewPlan)
{
    // Same type and code under the other operator: it must not count as a duplicate below.
    InserirPlano(7, QStringLiteral("010031"), QStringLiteral("RPS"), QStringLiteral("4567890123"));
    TPlanoCadastro cadastro;
    TPlanoModel plano = PlanoValido();
    ASSERT_TRUE(cadastro.Validar(plano, true, QStringLiteral("123455")));
    // A new plan has no earlier state, hence the null. Salvar gives the model its id, the next one
    // after 7, and the later edit relies on it.
    cadastro.Salvar(plano, nullptr, QStringLiteral("123455"));
    EXPECT_EQ(plano.Plano_ID(), 8);
    EXPECT_EQ(
        Sql().Rows("select Operadora_ID, TipoPlano_ID, CodigoPlano, Hospitalar, Inativo from Plano "
                   "where Plano_ID = 8"),
        QList<QVariantList>({ { "123455", "RPS", "4567890123", "S", "N" } }));

    // The same type and code again for this operator.
    TPlanoModel repetido = PlanoValido();
    EXPECT_FALSE(cadastro.Validar(repetido, true, QStringLiteral("123455")));
    // A duplicate is reported through the message and leaves the alert list empty, so a caller has
    // to look at both after Validar fails.
    EXPECT_EQ(cadastro.GetAlertList().Count(), 0);
    EXPECT_EQ(cadastro.Mensagem().Titulo, QStringLiteral(" Atenção "));
    EXPECT_EQ(cadastro.Mensagem().Texto,
        QStringLiteral("Já existe um plano cadastrado com esses dados. Informado:\r\n"
                       "Tipo: RPS\r\nCódigo Plano: 4567890123"));
    // Editing the saved plan is not a duplicate of itself.
    TPlanoModel lido;
    // Reads the plan as it stands in the database, to be handed to Salvar as the state before the
    // edit.
    ASSERT_TRUE(TPlanoDAL().Find(lido, 8));
    plano.SetNome(QStringLiteral("PLANO OURO MAIS"));
    // With false the plan counts as an existing one, and the row found with the same type and code
    // is its own. The id set by the first Salvar is still in the model.
    ASSERT_TRUE(cadastro.Validar(plano, false, QStringLiteral("123455")));
    cadastro.Salvar(plano, &lido, QStringLiteral("123455"));
    EXPECT_EQ(Sql().Scalar("select Nome from Plano where Plano_ID = 8").toString(),
        QStringLiteral("PLANO OURO MAIS"));
    // Plans 7 and 8: the edit changed a row and did not insert a third.
    EXPECT_EQ(Sql().Count(QStringLiteral("Plano")), 2);
}

// Validar answers in two ways. A broken rule of the BLL fills the alerts and leaves the message
// empty; the check for digits gives a message. The same code 12A4 is refused for RPS and accepted
// for SCPA.
TEST_F(PlanoTest, ChecksBeforeSaving)
{
    TPlanoCadastro cadastro;
    TPlanoModel invalido = PlanoValido();
    invalido.SetHospitalar(QStringLiteral("N"));
    EXPECT_FALSE(cadastro.Validar(invalido, true, QStringLiteral("123455")));
    EXPECT_EQ(Textos(cadastro.GetAlertList()), QStringList({ Segmentacao }));
    EXPECT_TRUE(cadastro.Mensagem().Vazia());

    TPlanoModel letras = PlanoValido();
    letras.SetCodigoPlano(QStringLiteral("12A4"));
    EXPECT_FALSE(cadastro.Validar(letras, true, QStringLiteral("123455")));
    EXPECT_EQ(cadastro.Mensagem().Texto,
        QStringLiteral("Para planos do tipo RPS o código deve ser preenchido apenas com números"));
    EXPECT_EQ(cadastro.Mensagem().Titulo, QStringLiteral("Atenção"));

    TPlanoModel scpa = PlanoValido();
    scpa.SetTipoPlano_ID(QStringLiteral("SCPA"));
    scpa.SetCodigoPlano(QStringLiteral("12A4"));
    EXPECT_TRUE(cadastro.Validar(scpa, true, QStringLiteral("123455")));
}

// A plan is found only when operator, type and code all match: changing any one of them gives
// false or null.
TEST_F(PlanoTest, FindByTypeAndCodeAndTheUniqueIndex)
{
    InserirPlano(1, QStringLiteral("123455"), QStringLiteral("SCPA"), QStringLiteral("X-1"));
    TPlanoDAL dal;
    EXPECT_TRUE(
        dal.Exists(QStringLiteral("123455"), QStringLiteral("SCPA"), QStringLiteral("X-1")));
    EXPECT_FALSE(
        dal.Exists(QStringLiteral("010031"), QStringLiteral("SCPA"), QStringLiteral("X-1")));
    EXPECT_FALSE(
        dal.Exists(QStringLiteral("123455"), QStringLiteral("RPS"), QStringLiteral("X-1")));
    auto plano = dal.Find(QStringLiteral("123455"), QStringLiteral("SCPA"), QStringLiteral("X-1"));
    ASSERT_NE(plano, nullptr);
    EXPECT_EQ(plano->Plano_ID(), 1);
    EXPECT_EQ(
        dal.Find(QStringLiteral("123455"), QStringLiteral("SCPA"), QStringLiteral("X-2")), nullptr);

    // TPlano carries a model together with its DAL. With just the id set, Find fills the rest of
    // that same model.
    TPlano entidade;
    entidade.Model.SetPlano_ID(1);
    entidade.DAL.Find(entidade.Model);
    EXPECT_EQ(entidade.Model.CodigoPlano(), QStringLiteral("X-1"));

    // A duplicate that slips past the screen is refused by the database.
    TPlanoModel duplicado = *plano;
    // A new id rules out a clash of the primary key, so the refusal comes from the unique index on
    // operator, type and code.
    duplicado.SetPlano_ID(2);
    EXPECT_THROW(dal.Insert(duplicado), EMVDatabaseError);
}

// Three plans cover the three outcomes: 1 is linked to a provider and a movement, 2 to a movement
// only, 3 to nothing.
TEST_F(PlanoTest, DeletingAPlanInUse)
{
    InserirPlano(1, QStringLiteral("123455"), QStringLiteral("RPS"), QStringLiteral("1"));
    InserirPlano(2, QStringLiteral("123455"), QStringLiteral("RPS"), QStringLiteral("2"));
    InserirPlano(3, QStringLiteral("123455"), QStringLiteral("RPS"), QStringLiteral("3"));
    InserirCompetencia(1, QStringLiteral("123455"), QStringLiteral("202401"), 1);
    InserirPrestador(1, QStringLiteral("123455"));
    InserirMovimento(1, 1, 1);
    Sql().Exec("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (1, 1)");
    Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (1, 1)");
    Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (1, 2)");

    TPlanoExclusao exclusao;
    // Plan 1 has both links and the provider is the one reported, so that check comes before the
    // movement's.
    EXPECT_EQ(exclusao.Impedimento(1).Texto,
        QStringLiteral(
            "Não é possivel excluir esse plano. O plano esta vinculado com um Prestador"));
    EXPECT_EQ(exclusao.Impedimento(2).Texto,
        QStringLiteral(
            "Não é possivel excluir esse plano. O plano esta vinculado com um Movimento"));
    // An empty message means that nothing stands in the way of the deletion.
    EXPECT_TRUE(exclusao.Impedimento(3).Vazia());

    // The question takes its text from the model it is given. This one has no id and was never
    // read from the database.
    TPlanoModel plano;
    plano.SetTipoPlano_ID(QStringLiteral("RPS"));
    plano.SetCodigoPlano(QStringLiteral("3"));
    plano.SetNome(QStringLiteral("PLANO 3"));
    const TPlanoMensagem pergunta = TPlanoExclusao::Pergunta(plano);
    EXPECT_EQ(pergunta.Titulo, QStringLiteral("Excluir"));
    EXPECT_EQ(pergunta.Texto,
        QStringLiteral("Deseja excluir o Plano ?\r\n\r\nTipo  : RPS\r\nNúmero/Código: 3\r\n"
                       "Nome Comercial: PLANO 3"));
    EXPECT_TRUE(exclusao.Excluir(3));
    EXPECT_EQ(Sql().Count(QStringLiteral("Plano")), 2);
}

// Verificar checks the entries first, the type before the code, and treats a blank code as
// missing. Localizar then returns the plan's id, or 0 with a message.
TEST_F(PlanoTest, LocatingAPlan)
{
    InserirPlano(5, QStringLiteral("123455"), QStringLiteral("SCPA"), QStringLiteral("Ab-1"));
    EXPECT_EQ(TPlanoLocalizacao::Verificar(QString(), QStringLiteral("1")).Texto,
        QStringLiteral("Deve ser marcado ao menos um tipo de plano"));
    EXPECT_EQ(TPlanoLocalizacao::Verificar(QStringLiteral("RPS"), QStringLiteral(" ")).Texto,
        QStringLiteral("Deve ser informado o código do plano"));
    EXPECT_TRUE(TPlanoLocalizacao::Verificar(QStringLiteral("RPS"), QStringLiteral("1")).Vazia());

    TPlanoLocalizacao localizacao;
    EXPECT_EQ(localizacao.Localizar(
                  QStringLiteral("123455"), QStringLiteral("SCPA"), QStringLiteral("Ab-1")),
        5);
    EXPECT_TRUE(localizacao.Mensagem().Vazia());
    // The code is matched with its case, so ab-1 does not find Ab-1. The message repeats the code
    // as it was typed.
    EXPECT_EQ(localizacao.Localizar(
                  QStringLiteral("123455"), QStringLiteral("SCPA"), QStringLiteral("ab-1")),
        0);
    EXPECT_EQ(localizacao.Mensagem().Titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(localizacao.Mensagem().Texto,
        QStringLiteral("Plano não cadastrado. Informado: \r\n\r\n"
                       "Tipo do plano: SCPA\r\nCódigo do plano: ab-1"));
    // The right type and code under the other operator also give 0.
    EXPECT_EQ(localizacao.Localizar(
                  QStringLiteral("010031"), QStringLiteral("SCPA"), QStringLiteral("Ab-1")),
        0);
}
