/*
 * Checks the rules TPrestadorBLL applies to a provider, together with the exact text and order of
 * the alerts it collects. A case is a small change made to a base provider: inclusions start from
 * a complete valid one, so an alert can only come from the change, while alterations start from an
 * empty one, so fields left empty must pass. Conferir runs one case with its own TPrestadorBLL,
 * because alerts pile up in the object between calls. The remaining tests cover the other kinds,
 * that piling up, and an operator handed to the constructor.
 */
#include "PrestadorMovimentoFixture.h"
#include "prestador/TPrestadorBLL.h"

#include <functional>

namespace {

// A complete, valid contracted hospital.
TPrestador PrestadorValido()
{
    TPrestador p;
    p.SetClassificacao_ID("1");
    p.SetCNPJCPF("11222333000181");
    p.SetCNES("1234567");
    p.SetRazaoSocial("HOSPITAL BOM JESUS");
    // C with D needs a contract date and forbids an intermediary, so RegistroANSIntermediaria
    // stays unset here. A case that changes the relation has to adjust the dependent fields too:
    // with P, the leftover type and date raise one alert each.
    p.SetRelacaoOperadora_ID("C");
    p.SetTipoContratualizacao_ID("D");
    // Later than both limits, 07/07/2003 for class 1 and 01/12/2003 for classes 2 and 3, so a case
    // may switch the class without tripping the date rule. Service starts a month later because a
    // start before the contract is refused.
    p.SetDtContratualizacao(QDate(2010, 1, 1));
    p.SetDtInicioPrestServico(QDate(2010, 2, 1));
    p.SetDispServico_ID("T");
    p.SetUrgenciaEmergencia("S");
    // Must be a known code: 1234567 raises the municipality alert, while 0 is accepted.
    p.SetMunicipio_ID(3550308);
    return p;
}

// One row of a rule table: a change to the base provider and the alerts it must produce.
struct RegraCaso
{
    // Printed when an expectation fails, since the cases of a table share the same assertion
    // lines.
    const char *nome;
    // Receives Conferir's private copy, so a change cannot leak into the next case.
    std::function<void(TPrestador &)> alterar;
    // Complete list in the order the rules report. An empty list also means that IsValid must
    // return true.
    QStringList esperado;
};

// Texts expected in more than one place, or too long for a table row, are kept here. They are
// compared verbatim, accents and punctuation included, so a change of wording in the rules has to
// be repeated here.
const QString Intermediaria1 = QStringLiteral("Registro ANS Intermediária. Não permitido quando Relação Operadora "
                                              "igual P (Próprio) ou Tipo Contratualização igual D (Direto)");
const QString SemInicio = QStringLiteral("Data Início Prestação Serviço. Obrigatório o preenchimento.");
const QString SemIdentificacao = QStringLiteral("O campo CNPJ/CPF ou o campo CNES deve ser preenchido para a "
                                                "identificação do prestador");
// Also expected when the date is missing altogether, not just when it is too early.
const QString Classe1 = QStringLiteral("Quando a classificação for 1 (Assistência Hospitalar), a data de "
                                       "contratualização deve ser superior a 07/07/2003.");
// Classes 2 and 3 share this text and limit, so the table tests the limit day with class 3 and the
// day after with class 2.
const QString Classe23 = QStringLiteral("Data Contratualização. Quando a classificação for 2 (Serviços de Alta "
                                        "Complexidade) ou 3 (Demais Estabelecimentos), a data de contratualização "
                                        "deve ser superior a 01/12/2003.");

class PrestadorBLLTest : public PrestadorMovimentoFixture
{
protected:
    // Applies one change to a copy of base, validates it as the given kind and checks both results
    // of IsValid: the alerts it leaves behind and the value it returns.
    void Conferir(const char *tipo, const TPrestador &base, const RegraCaso &caso)
    {
        TPrestador p = base;
        caso.alterar(p);
        // A new object per case, because IsValid adds to the existing alerts; a shared one would
        // carry the alerts of earlier cases into this comparison.
        TPrestadorBLL bll;
        const bool valido = bll.IsValid(p, QString::fromLatin1(tipo));
        // Compares the whole list, so an extra, missing or reordered alert fails the case. EXPECT
        // rather than ASSERT lets the loop go on to the remaining cases.
        EXPECT_EQ(Textos(bll.GetAlertList()), caso.esperado) << caso.nome;
        EXPECT_EQ(valido, caso.esperado.isEmpty()) << caso.nome;
    }
};

TEST_F(PrestadorBLLTest, InclusionChecksEveryRule)
{
    // Each row changes only what its rule needs. Neighbouring rows often form pairs, one just
    // inside a rule and one just outside, so they are best edited together.
    const RegraCaso casos[] = {
        {"valid", [](TPrestador &) {}, {}},
        {"classification", [](TPrestador &p) { p.SetClassificacao_ID("4"); },
         {"Classificação inválida, valores aceitos 1, 2 ou 3, informado: 4"}},
        {"classification empty", [](TPrestador &p) { p.SetClassificacao_ID(""); },
         {"Classificação inválida, valores aceitos 1, 2 ou 3, informado: "}},
        {"municipality unknown", [](TPrestador &p) { p.SetMunicipio_ID(1234567); },
         {"Código Município inválido. Informado: 1234567"}},
        {"municipality 0 exists", [](TPrestador &p) { p.SetMunicipio_ID(0); }, {}},
        {"name empty", [](TPrestador &p) { p.SetRazaoSocial("  "); }, {"Razão social não informada: Obrigatório."}},
        {"person with one word",
         [](TPrestador &p) {
             // Eleven digits make the provider a person (CPF), fourteen a company (CNPJ). The
             // number has valid check digits, so the name is the only thing left to complain
             // about.
             p.SetCNPJCPF("52998224725");
             p.SetRazaoSocial("JOAO");
         },
         {"Razão Social deve ter mais de uma palavra."}},
        {"person name is not character-checked",
         [](TPrestador &p) {
             // The brackets draw no alert with an eleven-digit CPF; having two words is enough
             // here.
             p.SetCNPJCPF("52998224725");
             p.SetRazaoSocial("JOAO [SILVA]");
         },
         {}},
        {"company with double blank", [](TPrestador &p) { p.SetRazaoSocial("HOSPITAL  BOM"); },
         {"Mais de um espaço entre palavras e/ou espaços no final ou início do Nome.\r\nInformado: HOSPITAL  BOM"}},
        {"company with one word", [](TPrestador &p) { p.SetRazaoSocial("HOSPITAL"); },
         {"Razão Social deve ter mais de uma palavra."}},
        {"relation unknown",
         [](TPrestador &p) {
             // Codes are case sensitive, so c is unknown rather than C. An unknown relation raises
             // its own alert and skips the rules that depend on it: the empty type and the 2010
             // date stay silent.
             p.SetRelacaoOperadora_ID("c");
             p.SetTipoContratualizacao_ID("");
         },
         {"Relação Operadora inválido, são aceitos os valores P para Próprio e C para Contratualizado. Informado: c"}},
        {"contracted without contract type", [](TPrestador &p) { p.SetTipoContratualizacao_ID(""); },
         {"Tipo Contratualização. Obrigatório preenchimento quando a Relação da Operadora for C (Contratualizado), "
          "deve conter os valores D ou I, foi informado: "}},
        {"own with contract type and date", [](TPrestador &p) { p.SetRelacaoOperadora_ID("P"); },
         {"Tipo Contratualização. Não deve ser preenchido quando a Relação da Operadora for P (Próprio)",
          "Data Contratualização não permitida quando Relação Operadora igual a P (Próprio), valor informado: "
          "01/01/2010"}},
        {"own, clean",
         [](TPrestador &p) {
             // All three changes are needed: P alone would leave type D and the 2010 date behind,
             // as in the case above. A null QDate counts as not filled in.
             p.SetRelacaoOperadora_ID("P");
             p.SetTipoContratualizacao_ID("");
             p.SetDtContratualizacao(QDate());
         },
         {}},
        {"own with intermediary",
         [](TPrestador &p) {
             // The contract fields are emptied first so that the intermediary is the only offence
             // left. The text is the same one a direct contract gets.
             p.SetRelacaoOperadora_ID("P");
             p.SetTipoContratualizacao_ID("");
             p.SetDtContratualizacao(QDate());
             p.SetRegistroANSIntermediaria("010031");
         },
         {Intermediaria1}},
        {"direct with intermediary", [](TPrestador &p) { p.SetRegistroANSIntermediaria("010031"); },
         {Intermediaria1}},
        {"indirect without intermediary", [](TPrestador &p) { p.SetTipoContratualizacao_ID("I"); },
         {"Registro ANS Intermediária. Obrigatório quando Relação Operadora igual a C (Contratualizado) e tipo de "
          "Contratualização igual a I (Indireto)"}},
        {"indirect through the current operator",
         [](TPrestador &p) {
             // 123455 is the active operator's own registration, which TPrestadorBLL knows without
             // being told when it is built with no argument.
             p.SetTipoContratualizacao_ID("I");
             p.SetRegistroANSIntermediaria("123455");
         },
         {"Registro ANS Intermediária não pode ser o mesmo da operadora ativa: 123455"}},
        {"indirect with wrong check digit",
         [](TPrestador &p) {
             // Differs from 123455 in the last digit only. It is therefore no longer the active
             // operator's number, and its check digit is wrong.
             p.SetTipoContratualizacao_ID("I");
             p.SetRegistroANSIntermediaria("123454");
         },
         {"Registro ANS Intermediária é inválido: 123454"}},
        {"indirect, valid",
         [](TPrestador &p) {
             p.SetTipoContratualizacao_ID("I");
             p.SetRegistroANSIntermediaria("010031");
         },
         {}},
        {"hospital contracted on the limit",
         [](TPrestador &p) {
             // The limit is exclusive: 7 July 2003 is refused and 8 July, in the next case,
             // passes. Service starts on the contract day in both, which is allowed, so just the
             // limit decides.
             p.SetDtContratualizacao(QDate(2003, 7, 7));
             p.SetDtInicioPrestServico(QDate(2003, 7, 7));
         },
         {Classe1}},
        {"hospital contracted the day after",
         [](TPrestador &p) {
             p.SetDtContratualizacao(QDate(2003, 7, 8));
             p.SetDtInicioPrestServico(QDate(2003, 7, 8));
         },
         {}},
        {"hospital contracted without date", [](TPrestador &p) { p.SetDtContratualizacao(QDate()); }, {Classe1}},
        {"other establishment on the limit",
         [](TPrestador &p) {
             // Class 3 uses the later limit: 1 December 2003 is refused here, though it would pass
             // the hospital limit of 7 July.
             p.SetClassificacao_ID("3");
             p.SetDtContratualizacao(QDate(2003, 12, 1));
         },
         {Classe23}},
        {"high complexity the day after",
         [](TPrestador &p) {
             p.SetClassificacao_ID("2");
             p.SetDtContratualizacao(QDate(2003, 12, 2));
         },
         {}},
        {"start of service missing", [](TPrestador &p) { p.SetDtInicioPrestServico(QDate()); }, {SemInicio}},
        {"start of service before contract", [](TPrestador &p) { p.SetDtInicioPrestServico(QDate(2009, 12, 31)); },
         {"A Data Contratualização 01/01/2010 deve ser menor que a Data de Início Prestação de Serviços 31/12/2009"}},
        {"start of service on the contract day", [](TPrestador &p) { p.SetDtInicioPrestServico(QDate(2010, 1, 1)); },
         {}},
        {"availability", [](TPrestador &p) { p.SetDispServico_ID("X"); },
         {"Disponibilidade Serviço inválida, valores aceitos T (Total) P (Parcial). Informado: X"}},
        {"urgency lower case", [](TPrestador &p) { p.SetUrgenciaEmergencia("s"); },
         {"Urgência Emergência inválida, Valores aceitos S (Sim) N (Não). Informado: s"}},
        {"no identification",
         [](TPrestador &p) {
             // Both have to be emptied, since either one alone identifies the provider; the next
             // case drops only the CNPJ and stays valid. Empty values do not raise the length
             // alerts as well.
             p.SetCNPJCPF("");
             p.SetCNES("");
         },
         {SemIdentificacao}},
        {"only CNES", [](TPrestador &p) { p.SetCNPJCPF(""); }, {}},
        {"12 digits", [](TPrestador &p) { p.SetCNPJCPF("112223330001"); },
         {"CNPJ ou CPF inválido: deve ter tamanho 11 ou 14"}},
        {"CPF check digit", [](TPrestador &p) { p.SetCNPJCPF("52998224726"); }, {"CPF inválido: 52998224726"}},
        {"CNPJ check digit", [](TPrestador &p) { p.SetCNPJCPF("11222333000182"); },
         {"CNPJ inválido: 11222333000182"}},
        {"CNES length", [](TPrestador &p) { p.SetCNES("123"); },
         {"Código CNES inválido, deve conter 7 dígitos, informado 123"}},
        {"several broken rules keep their order",
         [](TPrestador &p) {
             // Breaks three unrelated rules at once to pin their order: classification,
             // availability, CNES. It also shows that checking does not stop at the first broken
             // rule.
             p.SetClassificacao_ID("9");
             p.SetDispServico_ID("");
             p.SetCNES("12");
         },
         {"Classificação inválida, valores aceitos 1, 2 ou 3, informado: 9",
          "Disponibilidade Serviço inválida, valores aceitos T (Total) P (Parcial). Informado: ",
          "Código CNES inválido, deve conter 7 dígitos, informado 12"}},
    };
    for (const RegraCaso &caso : casos)
        Conferir("I", PrestadorValido(), caso);
}

// An alteration may hold just some of the fields. An empty field is taken as not carried and
// passes, while a filled one is held to the same rule and text as in an inclusion.
TEST_F(PrestadorBLLTest, AlterationChecksOnlyWhatItCarries)
{
    const RegraCaso casos[] = {
        {"nothing carried", [](TPrestador &) {}, {}},
        {"identification and a new name",
         [](TPrestador &p) {
             // Identification and name without relation, dates, availability or urgency: an
             // inclusion would report those gaps, an alteration accepts them.
             p.SetCNPJCPF("11222333000181");
             p.SetCNES("1234567");
             p.SetMunicipio_ID(3550308);
             p.SetRazaoSocial("HOSPITAL NOVO NOME");
         },
         {}},
        {"classification", [](TPrestador &p) { p.SetClassificacao_ID("9"); },
         {"Classificação inválida, valores aceitos 1, 2 ou 3, informado: 9"}},
        {"municipality", [](TPrestador &p) { p.SetMunicipio_ID(1234567); },
         {"Código Município inválido. Informado: 1234567"}},
        {"name of a person", [](TPrestador &p) {
             p.SetCNPJCPF("52998224725");
             p.SetRazaoSocial("JOAO");
         },
         {"Razão Social deve ter mais de uma palavra."}},
        {"relation C alone",
         [](TPrestador &p) { p.SetRelacaoOperadora_ID("C"); },
         {"Tipo Contratualização. Obrigatório preenchimento quando a Relação da Operadora for C (Contratualizado), "
          "deve conter os valores D ou I, foi informado: "}},
        {"relation C with hospital class and no date",
         [](TPrestador &p) {
             // The date limit needs both relation C and a class. With both and no date the limit
             // alert appears; relation C alone reports just the missing contract type, and class 1
             // alone, in the next case, reports nothing.
             p.SetRelacaoOperadora_ID("C");
             p.SetTipoContratualizacao_ID("D");
             p.SetClassificacao_ID("1");
         },
         {Classe1}},
        {"hospital class without relation", [](TPrestador &p) { p.SetClassificacao_ID("1"); }, {}},
        {"start before contract",
         [](TPrestador &p) {
             // The two dates are compared whenever both are carried, even with no relation given.
             p.SetDtContratualizacao(QDate(2010, 1, 1));
             p.SetDtInicioPrestServico(QDate(2009, 1, 1));
         },
         {"A Data Contratualização 01/01/2010 deve ser menor que a Data de Início Prestação de Serviços 01/01/2009"}},
        {"urgency", [](TPrestador &p) { p.SetUrgenciaEmergencia("X"); },
         {"Urgência Emergência inválida, Valores aceitos S (Sim) N (Não). Informado: X"}},
        {"availability", [](TPrestador &p) { p.SetDispServico_ID("Z"); },
         {"Disponibilidade Serviço inválida, valores aceitos T (Total) P (Parcial). Informado: Z"}},
        {"short CNPJ/CPF", [](TPrestador &p) { p.SetCNPJCPF("123"); }, {"CNPJ ou CPF inválido: deve ter tamanho 11 ou 14"}},
        {"short CNES", [](TPrestador &p) { p.SetCNES("12"); },
         {"Código CNES inválido, deve conter 7 dígitos, informado 12"}},
        {"intermediary with direct contract",
         [](TPrestador &p) {
             // Type D is enough to forbid the intermediary, without relation C beside it.
             p.SetTipoContratualizacao_ID("D");
             p.SetRegistroANSIntermediaria("010031");
         },
         {Intermediaria1}},
    };
    // The kind is accepted in either case: a must behave as A. Were it treated as another kind,
    // the empty base would fail with the full set of alerts.
    for (const char *tipo : {"A", "a"}) {
        for (const RegraCaso &caso : casos)
            Conferir(tipo, TPrestador(), caso);
    }
}

// Validates an empty provider, so the expected list shows which rules demand a value and in what
// order. Rules that hang on the relation or the class stay silent, because both are empty.
TEST_F(PrestadorBLLTest, OtherKindsCheckEverything)
{
    // Any kind but an alteration applies every rule, as an inclusion does.
    const QStringList esperado = {
        "Classificação inválida, valores aceitos 1, 2 ou 3, informado: ",
        "Razão social não informada: Obrigatório.",
        "Relação Operadora inválido, são aceitos os valores P para Próprio e C para Contratualizado. Informado: ",
        SemInicio,
        "Disponibilidade Serviço inválida, valores aceitos T (Total) P (Parcial). Informado: ",
        "Urgência Emergência inválida, Valores aceitos S (Sim) N (Não). Informado: ",
        SemIdentificacao,
    };
    // X stands for a kind with no meaning of its own: an unrecognised kind gets the full check
    // instead of being refused or let through.
    for (const char *tipo : {"I", "E", "V", "X"}) {
        TPrestadorBLL bll;
        EXPECT_FALSE(bll.IsValid(TPrestador(), QString::fromLatin1(tipo)));
        EXPECT_EQ(Textos(bll.GetAlertList()), esperado) << tipo;
    }
    // With the kind left out, the result must be the same full check.
    TPrestadorBLL padrao;
    EXPECT_FALSE(padrao.IsValid(TPrestador()));
    EXPECT_EQ(Textos(padrao.GetAlertList()), esperado);
}

// IsValid does not empty the list before it starts, so a caller that reuses one object has to
// clear it between providers.
TEST_F(PrestadorBLLTest, AlertsAccumulateUntilCleared)
{
    TPrestador p = PrestadorValido();
    // Breaks exactly one rule, the seven-digit length, so two calls must leave two alerts.
    p.SetCNES("1");
    TPrestadorBLL bll;
    bll.IsValid(p);
    bll.IsValid(p);
    EXPECT_EQ(bll.GetAlertList().Count(), 2);
    bll.GetAlertList().Clear();
    EXPECT_TRUE(bll.IsValid(PrestadorValido()));
}

// An operator given to the constructor takes the place of the active one. 010031 passes as
// intermediary in the inclusion table, where the object is built without an argument, and is
// refused here because it is now the provider's own operator.
TEST_F(PrestadorBLLTest, CurrentOperatorMayBeGiven)
{
    TPrestador p = PrestadorValido();
    p.SetTipoContratualizacao_ID("I");
    p.SetRegistroANSIntermediaria("010031");
    TPrestadorBLL bll(QStringLiteral("010031"));
    EXPECT_FALSE(bll.IsValid(p));
    EXPECT_EQ(Textos(bll.GetAlertList()),
              QStringList{"Registro ANS Intermediária não pode ser o mesmo da operadora ativa: 010031"});
}

} // namespace
