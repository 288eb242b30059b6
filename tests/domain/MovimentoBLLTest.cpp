/*
 * Tests the rules that decide whether a movement may be stored, along with the default values, the
 * conversion between kinds and letters, and the clearing of a record. Small builders supply a
 * starting movement, a case changes a few of its fields, and the alerts gathered by IsValid are
 * compared as an ordered list. The duplicate tests also depend on rows in the Movimento table and
 * on the OperadoraCompetencia_ID variable, from which a TmovimentoBLL made without an argument
 * takes its competence.
 */
#include "EMVException.h"
#include "TMVApplication.h"
#include "PrestadorMovimentoFixture.h"
#include "movimento/TmovimentoBLL.h"
#include "movimento/TmovimentoDAL.h"

#include <functional>

namespace {

// Whole messages are compared, so a change of wording in the rules has to be repeated here. These
// three are expected in more than one place.
const QString Duplicado = QStringLiteral("Já existe um movimento cadastrado para esse prestador");
const QString SemIdentificacao = QStringLiteral("O campo CNPJ/CPF ou o campo CNES deve ser preenchido para a "
                                                "identificação do prestador");
const QString NadaInformado = QStringLiteral("Pelo menos um campo deve ser preenchido no movimento de alteração");

// Sets the kind and competence and leaves the rest empty, the starting point for cases about
// missing data.
Tmovimento Movimento(const char *tipo)
{
    Tmovimento m;
    m.SetTipoMovimento_ID(QString::fromLatin1(tipo));
    // Competence 1 is the current one until a test changes the OperadoraCompetencia_ID variable.
    m.SetOperadoraCompetencia_ID(1);
    return m;
}

// A complete inclusion of a contracted hospital.
Tmovimento InclusaoValida()
{
    Tmovimento m = Movimento("I");
    m.SetClassificacao_ID("1");
    m.SetCNPJCPF("11222333000181");
    m.SetCNES("1234567");
    m.SetRazaoSocial("HOSPITAL BOM JESUS");
    m.SetRelacaoOperadora_ID("C");
    m.SetTipoContratualizacao_ID("D");
    m.SetDtContratualizacao(QDate(2010, 1, 1));
    m.SetDtInicioPrestServico(QDate(2010, 2, 1));
    m.SetDispServico_ID("T");
    m.SetUrgenciaEmergencia("S");
    m.SetMunicipio_ID(3550308);
    m.SetIsencaoOnus("N");
    return m;
}

// Holds just the three values that the duplicate search compares. They equal those of
// InclusaoValida, so the two builders collide when one of them is already stored.
Tmovimento Identificado(const char *tipo)
{
    Tmovimento m = Movimento(tipo);
    m.SetCNPJCPF("11222333000181");
    m.SetCNES("1234567");
    m.SetMunicipio_ID(3550308);
    return m;
}

// The movement is given as a function, so it is built when the case runs. An empty esperado means
// that the movement must be accepted.
struct MovimentoCaso
{
    const char *nome;
    std::function<Tmovimento()> criar;
    QStringList esperado;
};

class MovimentoBLLTest : public PrestadorMovimentoFixture
{
protected:
    // A new TmovimentoBLL per case keeps alerts from carrying over. The return value is checked
    // against the list as well: true must go with an empty list and false with at least one alert.
    void Conferir(const MovimentoCaso &caso)
    {
        TmovimentoBLL bll;
        bool valido = false;
        // A failed ASSERT leaves this method but not the loop that calls it, so an exception in
        // one case does not hide the later ones.
        ASSERT_NO_THROW(valido = bll.IsValid(caso.criar())) << caso.nome;
        EXPECT_EQ(Textos(bll.GetAlertList()), caso.esperado) << caso.nome;
        EXPECT_EQ(valido, caso.esperado.isEmpty()) << caso.nome;
    }
};

TEST_F(MovimentoBLLTest, RulesOfEachKind)
{
    // The expected order is the order in which the rules run: first the identification, then
    // whether anything was informed, then the rules of the kind. An empty inclusion gets the
    // identification alert twice, since it is raised again at the end of the inclusion rules.
    // Identification fields count as informed, which is why an alteration with nothing else
    // passes.
    const MovimentoCaso casos[] = {
        {"complete inclusion", InclusaoValida, {}},
        {"exclusion with only a CNES and municipality 0",
         [] {
             // A CNES alone is enough to identify the provider, and municipality 0 stands for not
             // informed, so it is not rejected as an invalid code.
             Tmovimento m = Movimento("E");
             m.SetCNES("1234567");
             return m;
         },
         {}},
        {"alteration carrying only its identification", [] { return Identificado("A"); }, {}},
        {"alteration with nothing at all", [] { return Movimento("A"); }, {SemIdentificacao, NadaInformado}},
        {"inclusion with nothing at all",
         [] { return Movimento("I"); },
         {SemIdentificacao, NadaInformado, "Classificação inválida, valores aceitos 1, 2 ou 3, informado: ",
          "Razão social não informada: Obrigatório.",
          "Relação Operadora inválido, são aceitos os valores P para Próprio e C para Contratualizado. Informado: ",
          "Data Início Prestação Serviço. Obrigatório o preenchimento.",
          "Disponibilidade Serviço inválida, valores aceitos T (Total) P (Parcial). Informado: ",
          "Urgência Emergência inválida, Valores aceitos S (Sim) N (Não). Informado: ", SemIdentificacao}},
        {"GRU with a letter on an inclusion",
         [] {
             Tmovimento m = InclusaoValida();
             m.SetNossoNumero("12A34");
             return m;
         },
         {"Código Documento GRU inválido: 12A34"}},
        {"GRU with a letter on an exclusion",
         [] {
             // The same text that an inclusion refuses passes here: an exclusion is not held to
             // the GRU rule, although the unknown kind "X" further down is.
             Tmovimento m = Identificado("E");
             m.SetNossoNumero("12A34");
             return m;
         },
         {}},
        {"digits-only GRU", [] {
             Tmovimento m = Identificado("V");
             m.SetNossoNumero("12345678901234567");
             return m;
         },
         {}},
        {"provider rules stop the checks of the current key",
         [] {
             // The current CNPJ/CPF "123" is wrong too and raises its own alert in a later case.
             // Here it stays unreported because the current key is examined only after the
             // provider rules pass.
             Tmovimento m = Identificado("A");
             m.SetClassificacao_ID("9");
             m.SetCNPJCPFAtual("123");
             return m;
         },
         {"Classificação inválida, valores aceitos 1, 2 ou 3, informado: 9"}},
        {"alteration: empty current CNPJ/CPF ignores the current municipality",
         [] {
             // 1234567 is refused as a current municipality when a current CNPJ comes with it, as
             // a case below shows. Without a current CNPJ/CPF it is not looked at.
             Tmovimento m = Identificado("A");
             m.SetMunicipio_IDAtual(1234567);
             return m;
         },
         {}},
        {"alteration: current CNPJ/CPF of 3 digits",
         [] {
             // Length is judged first: 3 digits fit neither kind of number, so no check digit
             // message follows.
             Tmovimento m = Identificado("A");
             m.SetCNPJCPFAtual("123");
             return m;
         },
         {"CNPJ ou CPF Atual inválido: deve ter tamanho 11 ou 14"}},
        {"alteration: current CPF",
         [] {
             // 11 digits select the CPF check. This number differs from the valid 52998224725 in
             // its last digit alone.
             Tmovimento m = Identificado("A");
             m.SetCNPJCPFAtual("52998224726");
             return m;
         },
         {"CPF Atual inválido: 52998224726"}},
        {"alteration: current CNPJ and municipality",
         [] {
             // A wrong check digit does not end the examination, so the municipality is reported
             // in the same pass.
             Tmovimento m = Identificado("A");
             m.SetCNPJCPFAtual("11222333000182");
             m.SetMunicipio_IDAtual(1234567);
             return m;
         },
         {"CNPJ Atual inválido: 11222333000182", "Código Município Atual inválido. Informado: 1234567"}},
        {"alteration: valid current key",
         [] {
             Tmovimento m = Identificado("A");
             m.SetAlteraChaveAtual("S");
             m.SetCNPJCPFAtual("52998224725");
             m.SetCNESAtual("7654321");
             m.SetMunicipio_IDAtual(3304557);
             return m;
         },
         {}},
        {"alteration: current CNES",
         [] {
             // "12A" breaks two rules at once, and both are reported: the letter first, then the
             // length of 3 instead of 7.
             Tmovimento m = Identificado("A");
             m.SetCNESAtual("12A");
             return m;
         },
         {"CNES Atual inválido: CNES deve conter apenas caracteres numéricos. Informado: 12A",
          "CNES Atual inválido: CNES deve conter 7 dígitos. CNES informada contém: 3 dígitos"}},
        {"linking: CNPJ/CPF length",
         [] {
             Tmovimento m = Identificado("V");
             m.SetCNPJCPF("112223330001");
             return m;
         },
         {"CNPJ ou CPF inválido: deve ter tamanho 11 ou 14"}},
        {"linking: CNPJ/CPF longer than its column",
         [] {
             // 15 digits do not fit the column, yet the answer is the length rule of the
             // identifier and not a maximum size message like the one for the name.
             Tmovimento m = Identificado("V");
             m.SetCNPJCPF("112223330001811");
             return m;
         },
         {"CNPJ ou CPF inválido: deve ter tamanho 11 ou 14"}},
        {"exclusion: CPF",
         [] {
             Tmovimento m = Identificado("E");
             m.SetCNPJCPF("52998224726");
             return m;
         },
         {"CPF inválido: 52998224726"}},
        {"exclusion: CNPJ, CNES and municipality",
         [] {
             // Three independent faults give three alerts in the order CNPJ, CNES, municipality.
             // The CNES text differs from the one used for the current CNES of an alteration.
             Tmovimento m = Identificado("E");
             m.SetCNPJCPF("11222333000182");
             m.SetCNES("123");
             m.SetMunicipio_ID(1234567);
             return m;
         },
         {"CNPJ inválido: 11222333000182", "Código CNES inválido, deve conter 7 dígitos, informado 123",
          "Código Município inválido. Informado: 1234567"}},
        {"unknown kind gets the common rules only",
         [] {
             // Besides the GRU, the one-digit CNES would break the rules of an exclusion, but no
             // rule for it applies to this kind.
             Tmovimento m = Movimento("X");
             m.SetNossoNumero("A1");
             m.SetCNES("1");
             return m;
         },
         {"Código Documento GRU inválido: A1"}},
        {"name longer than its column",
         [] {
             // "HOSPITAL " has 9 characters, and 52 more make 61, one above the limit of 60.
             Tmovimento m = InclusaoValida();
             m.SetRazaoSocial(QStringLiteral("HOSPITAL ") + QString(52, QLatin1Char('A')));
             return m;
         },
         {"O tamanho máximo para o campo \"Razão Social\" deve ser 60 caracteres."}},
    };
    for (const MovimentoCaso &caso : casos)
        Conferir(caso);
}

TEST_F(MovimentoBLLTest, DuplicateOnlyWithinTheCompetence)
{
    Tmovimento primeiro = InclusaoValida();
    primeiro.SetMovimento_ID(1);
    // Stored through the DAL directly, which gives the later checks a row to find without passing
    // through the rules under test.
    TmovimentoDAL().Insert(primeiro);

    Tmovimento segundo = InclusaoValida();
    segundo.SetMovimento_ID(2);
    TmovimentoBLL bll;
    EXPECT_FALSE(bll.IsValid(segundo));
    EXPECT_EQ(Textos(bll.GetAlertList()), QStringList{Duplicado});

    // Any kind for the same triple is refused.
    Tmovimento exclusao = Identificado("E");
    EXPECT_FALSE(bll.IsValid(exclusao));
    // One alert after a second refusal by the same object shows that IsValid starts a new list on
    // each call; otherwise there would be two here.
    EXPECT_EQ(Textos(bll.GetAlertList()), QStringList{Duplicado});

    // Editing the first one does not find itself.
    EXPECT_TRUE(bll.IsValid(primeiro)) << Textos(bll.GetAlertList()).join('\n').toStdString();

    // Another competence accepts the same provider.
    TmovimentoBLL outraCompetencia(2);
    // segundo still carries competence 1 in its own field. It passes because the duplicate search
    // uses the competence given to the constructor and not the one in the record.
    EXPECT_TRUE(outraCompetencia.IsValid(segundo));
    TMVApplication::GetInstance().SetVar("OperadoraCompetencia_ID", "2");
    EXPECT_TRUE(TmovimentoBLL().IsValid(segundo));
}

TEST_F(MovimentoBLLTest, DuplicateWhenTheStoredIdentifierIsNull)
{
    // CNPJCPF is left out and stays null, while the movement checked below has it empty. The
    // search has to treat the two as equal: a plain SQL comparison with null is not true and would
    // miss this row.
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNES, Municipio_ID) "
               "values (7, 1, 'E', '1234567', 0)");
    Tmovimento m = Movimento("V");
    m.SetCNES("1234567");
    TmovimentoBLL bll;
    EXPECT_FALSE(bll.IsValid(m));
    EXPECT_EQ(Textos(bll.GetAlertList()), QStringList{Duplicado});
}

TEST_F(MovimentoBLLTest, DefaultsUseTheOperatorsMunicipality)
{
    Tmovimento m;
    TmovimentoBLL bll;
    bll.GetDefaultValues(m);
    EXPECT_EQ(m.IsencaoOnus(), "N");
    EXPECT_EQ(m.Municipio_ID(), 0);

    Sql().Exec("insert into OperadoraOpcao (Operadora_ID, Municipio_ID) values (?, 3304557)", {Operadora});
    // Called again on the same movement, the defaults replace the municipality 0 set before the
    // operator had an option row.
    bll.GetDefaultValues(m);
    EXPECT_EQ(m.Municipio_ID(), 3304557);
    EXPECT_EQ(TmovimentoBLL::CarregarMunicipioPadrao(), 3304557);
}

TEST(MovimentoTipos, ConversionsBothWays)
{
    struct
    {
        TTipoMovimento kind;
        const char *letra;
    } const casos[] = {{TTipoMovimento::mvInclusao, "I"},
                       {TTipoMovimento::mvVinculacao, "V"},
                       {TTipoMovimento::mvExclusao, "E"},
                       {TTipoMovimento::mvAlteracao, "A"}};
    for (const auto &caso : casos) {
        EXPECT_EQ(TmovimentoBLL::EnumParaTipoMovimento(caso.kind), caso.letra);
        EXPECT_EQ(TmovimentoBLL::TipoMovimentoParaEnum(QString::fromLatin1(caso.letra)), caso.kind);
        // Conversion from text trims and ignores case, so " i" is read like "I".
        EXPECT_EQ(TmovimentoBLL::TipoMovimentoParaEnum(QStringLiteral(" ") + QString::fromLatin1(caso.letra).toLower()),
                  caso.kind);
    }
    // "II" shows that the whole text is compared and not just its first letter.
    for (const char *invalido : {"x", "", "II"}) {
        try {
            TmovimentoBLL::TipoMovimentoParaEnum(QString::fromLatin1(invalido));
            // Without this line a conversion that threw nothing would pass unnoticed.
            ADD_FAILURE() << invalido;
        } catch (const EMVException &e) {
            // The message quotes the text after it was put in upper case: "x" is reported as "X".
            EXPECT_EQ(e.message(), QStringLiteral("O tipo de movimento informado é inválido: ")
                                       + QString::fromLatin1(invalido).toUpper());
        }
    }
}

TEST(MovimentoRegistro, ClearEmptiesEveryField)
{
    // Starts from a filled record and adds fields the builder leaves out, so that the checks after
    // Clear have something to detect. Numbers go back to 0, texts to empty and dates to invalid.
    Tmovimento m = InclusaoValida();
    m.SetPrestador_ID(5);
    m.SetMovimento_ID(9);
    m.SetDtUltimaAlteracao(QDate(2020, 1, 1));
    m.SetProtocolo("A12345");
    m.Clear();
    EXPECT_EQ(m.Movimento_ID(), 0);
    EXPECT_EQ(m.Prestador_ID(), 0);
    EXPECT_EQ(m.Municipio_ID(), 0);
    EXPECT_TRUE(m.CNPJCPF().isEmpty());
    EXPECT_TRUE(m.Protocolo().isEmpty());
    EXPECT_FALSE(m.DtContratualizacao().isValid());
    EXPECT_FALSE(m.DtUltimaAlteracao().isValid());
}

} // namespace
