/*
 * Checks the fee table that decides whether a provider may be linked to a plan. One array of plans
 * gives the table row each falls in, another gives each provider's requirement for every row, and
 * the main test crosses the two. The remaining tests cover what settles a requirement, the texts
 * of a refusal, the reuse of one TTap object, and the overload that reads the plan from the
 * database by its key. Several tests pick plans by their index in the array, so new plans belong
 * at its end.
 */
#include "engine/TTap.h"
#include "EMVException.h"
#include "ValidaDadosFixture.h"
#include "movimento/Tmovimento.h"
#include "plano/TPlanoModel.h"

#include <gtest/gtest.h>

namespace
{

// The flags are passed on exactly as written, which lets the table include values other than S and
// N. An empty beneficiary mark puts an outpatient plan in row 0, and lower-case flags are not
// recognised, so that plan lands in row 0 too.
struct TPlanoCaso {
    const char *Nome;
    const char *Tipo;
    const char *Hospitalar;
    const char *Ambulatorial;
    const char *Odontologico;
    const char *SemBeneficiario;
    // Row of the fee table, 0 to 6. It is also the index into Exigencias, so it must stay within
    // those seven characters.
    int Linha;
};

// Plans and the row of the table each one falls in.
const TPlanoCaso Planos[] = {
    { "sem segmentação", "RPS", "N", "N", "N", "N", 0 },
    { "ambulatorial sem marca de beneficiário", "RPS", "N", "S", "N", "", 0 },
    { "hospitalar com beneficiário", "RPS", "S", "N", "N", "N", 1 },
    { "hospitalar completo com beneficiário", "RPS", "S", "S", "S", "N", 1 },
    { "hospitalar sem beneficiário", "RPS", "S", "S", "N", "S", 2 },
    { "SCPA hospitalar", "SCPA", "S", "N", "N", "N", 3 },
    { "SCPA odontológico", "SCPA", "N", "N", "S", "S", 3 },
    { "ambulatorial com beneficiário", "RPS", "N", "S", "N", "N", 4 },
    { "ambulatorial e odontológico com beneficiário", "RPS", "N", "S", "S", "N", 4 },
    { "ambulatorial sem beneficiário", "RPS", "N", "S", "N", "S", 5 },
    { "ambulatorial e odontológico sem beneficiário", "RPS", "N", "S", "S", "S", 5 },
    { "odontológico com beneficiário", "RPS", "N", "N", "S", "N", 6 },
    { "odontológico sem beneficiário", "RPS", "N", "N", "S", "S", 6 },
    { "marcas em minúsculas", "RPS", "s", "n", "n", "n", 0 },
};

// What the table asks, per row 0..6: I declaration, R TAP payment, X refused.
struct TPrestadorCaso {
    const char *Classificacao;
    const char *Urgencia;
    // One character per row, with a dash for a link allowed without conditions. In "-IR-I-X" rows
    // 0, 3 and 5 are free, rows 1 and 4 need the declaration, row 2 needs the payment and row 6 is
    // refused.
    const char *Exigencias;
};
// Row 3, the SCPA plans, is free for every provider listed. An urgency other than S or N switches
// the table off altogether, as the last two entries show, while an empty classification with N is
// refused just like classification 3.
const TPrestadorCaso Prestadores[] = {
    { "1", "S", "-IR-I-X" },
    { "1", "N", "-IR-XXX" },
    { "2", "S", "-I--I-X" },
    { "3", "N", "XXX-XXX" },
    { "", "N", "XXX-XXX" },
    { "1", "", "-------" },
    { "2", "X", "-------" },
};

TPlanoModel Plano(const TPlanoCaso &caso)
{
    TPlanoModel plano;
    // Key and code are the same for all plans built here; the code P7 reappears in the texts
    // expected by DetalheDaRecusa.
    plano.SetPlano_ID(7);
    plano.SetTipoPlano_ID(QString::fromUtf8(caso.Tipo));
    plano.SetCodigoPlano(QStringLiteral("P7"));
    plano.SetHospitalar(QString::fromUtf8(caso.Hospitalar));
    plano.SetAmbulatorial(QString::fromUtf8(caso.Ambulatorial));
    plano.SetOdontologico(QString::fromUtf8(caso.Odontologico));
    plano.SetSemBeneficiario(QString::fromUtf8(caso.SemBeneficiario));
    return plano;
}

// Builds a movement with just the fields the table looks at. The payment number belongs to the
// movement, but the declaration of exemption does not: tests set that on the TTap object itself.
Tmovimento MovimentoTap(
    const char *classificacao, const char *urgencia, const QString &nossoNumero = QString())
{
    Tmovimento movimento;
    movimento.Clear();
    movimento.SetTipoMovimento_ID(QStringLiteral("I"));
    movimento.SetClassificacao_ID(QString::fromUtf8(classificacao));
    movimento.SetUrgenciaEmergencia(QString::fromUtf8(urgencia));
    movimento.SetNossoNumero(nossoNumero);
    return movimento;
}

// Turns a letter of the table into the error title expected for it. A dash falls to the default
// and gives an empty string, which is what an allowed link must show.
QString Titulo(char exigencia)
{
    switch (exigencia) {
    case 'X':
        return QStringLiteral("Não é permitido vincular");
    case 'R':
        return QStringLiteral("Vinculação apenas com recolhimento de TAP");
    case 'I':
        return QStringLiteral("Vinculação apenas com Declaração de Isenção de Ônus");
    default:
        return QString();
    }
}

} // namespace

TEST(TTapTest, LinhaDoPlanoPelaSegmentacao)
{
    for (const auto &caso : Planos)
        EXPECT_EQ(TTap::LinhaDoPlano(Plano(caso)), caso.Linha) << caso.Nome;
}

// Runs every provider against every plan, 7 by 14, or 98 combinations. For example, classification
// 1 with urgency S and a hospital plan without beneficiary reads index 2 of "-IR-I-X", an R: the
// link is refused, the title asks for payment, and only the payment flag is set.
TEST(TTapTest, TabelaDeExigenciasPorPrestadorUrgenciaELinha)
{
    for (const auto &prestador : Prestadores) {
        for (const auto &plano : Planos) {
            const char exigencia = prestador.Exigencias[plano.Linha];
            // A new object per combination, so that no flag or text from the previous pair can
            // affect this one.
            TTap tap;
            const bool permitido = tap.VerificarTabela(
                MovimentoTap(prestador.Classificacao, prestador.Urgencia), Plano(plano));
            SCOPED_TRACE(std::string(plano.Nome) + " / classificação " + prestador.Classificacao
                + " urgência " + prestador.Urgencia);
            EXPECT_EQ(permitido, exigencia == '-');
            EXPECT_EQ(tap.GetTituloErro(), Titulo(exigencia));
            EXPECT_EQ(tap.GetNaopodeVincular(), exigencia == 'X');
            EXPECT_EQ(tap.GetRecolhimentoTap(), exigencia == 'R');
            EXPECT_EQ(tap.GetIsencaoOnus(), exigencia == 'I');
            // The detailed text must be present exactly when the link is refused.
            EXPECT_EQ(tap.GetErros().isEmpty(), permitido);
        }
    }
}

// A payment number settles only R and a declaration settles only I; X stands against both. One
// TTap serves the whole test, and FMarcouIsencaoOnus keeps its value from call to call, so the
// order of the assignments below decides what each check means.
TEST(TTapTest, GRUPagaDispensaORecolhimentoEDeclaracaoDispensaAIsencao)
{
    const TPlanoModel semBeneficiario = Plano(Planos[4]); // row 2: R for a hospital
    const TPlanoModel comBeneficiario = Plano(Planos[2]); // row 1: I for a hospital
    const TPlanoModel odontologico = Plano(Planos[11]); // row 6: X for everyone

    TTap tap;
    EXPECT_FALSE(tap.VerificarTabela(MovimentoTap("1", "S"), semBeneficiario));
    EXPECT_TRUE(tap.VerificarTabela(
        MovimentoTap("1", "S", QStringLiteral("12345678901234567")), semBeneficiario));
    // A blank number is no payment.
    EXPECT_FALSE(
        tap.VerificarTabela(MovimentoTap("1", "S", QStringLiteral("   ")), semBeneficiario));
    // The declaration does not settle a fee.
    tap.FMarcouIsencaoOnus = true;
    EXPECT_FALSE(tap.VerificarTabela(MovimentoTap("1", "S"), semBeneficiario));

    EXPECT_TRUE(tap.VerificarTabela(MovimentoTap("1", "S"), comBeneficiario));
    tap.FMarcouIsencaoOnus = false;
    EXPECT_FALSE(tap.VerificarTabela(MovimentoTap("1", "S"), comBeneficiario));
    // A paid GRU does not replace the declaration.
    EXPECT_FALSE(
        tap.VerificarTabela(MovimentoTap("1", "S", QStringLiteral("123")), comBeneficiario));

    // Neither settles a refusal.
    tap.FMarcouIsencaoOnus = true;
    // Payment number and declaration are both given here, so the refusal can only come from row 6
    // itself.
    EXPECT_FALSE(tap.VerificarTabela(MovimentoTap("1", "S", QStringLiteral("123")), odontologico));
    EXPECT_EQ(tap.GetTituloErro(), QStringLiteral("Não é permitido vincular"));
}

TEST(TTapTest, TextosDasLinhas)
{
    // Indexed by row. Row 0 has no text of its own, which is why a refusal in that row shows an
    // empty line under the heading of the table.
    const QString esperados[] = {
        QString(),
        QStringLiteral(
            "Plano que contenha a segmentação Hospitalar ou referência com beneficiário."),
        QStringLiteral(
            "Plano que contenha a segmentação Hospitalar ou referência sem beneficiário."),
        QStringLiteral("Plano SCPA"),
        QStringLiteral(
            "Plano com Segmentação exclusivamente Ambulatorial ou Ambulatorial + Odontológico com "
            "Beneficiário"),
        QStringLiteral(
            "Plano com Segmentação exclusivamente Ambulatorial ou Ambulatorial + Odontológico sem "
            "Beneficiário"),
        QStringLiteral("Plano Exclusivamente Odontológico com ou sem beneficiário"),
    };
    for (int linha = 0; linha <= 6; ++linha)
        EXPECT_EQ(TTap::TextoLinha(linha), esperados[linha]) << linha;
}

// Compares the whole text, including line breaks and the blanks between fields, so any change of
// layout in TTap must be repeated here. The three cases cover the three titles, both provider
// descriptions, both urgencies and both beneficiary texts.
TEST(TTapTest, DetalheDaRecusa)
{
    struct TCaso {
        const char *Classificacao;
        const char *Urgencia;
        // Index into Planos, not a row of the table: 4 leads to row 2, 0 to row 0 and 8 to row 4.
        int Plano;
        QString Esperado;
    };
    const TCaso casos[] = {
        { "1", "S", 4,
            QStringLiteral(
                "Vinculação apenas com recolhimento de TAP\r\n"
                "\r\n"
                "Informações do Plano:\r\n"
                "Tipo: RPS      Código:P7      Sem Beneficiário\r\n"
                "[x] Hospitalar  [x] Ambulatorial  [  ] Odontológico  \r\n"
                "\r\n"
                "Enquadramento Quadro TAP:\r\n"
                "Plano que contenha a segmentação Hospitalar ou referência sem beneficiário.\r\n"
                "Prestador Hospitalar\r\n"
                "Com Urgência Emergência\r\n") },
        { "3", "N", 0,
            QStringLiteral("Não é permitido vincular\r\n"
                           "\r\n"
                           "Informações do Plano:\r\n"
                           "Tipo: RPS      Código:P7      Com Beneficiário\r\n"
                           "[  ] Hospitalar  [  ] Ambulatorial  [  ] Odontológico  \r\n"
                           "\r\n"
                           "Enquadramento Quadro TAP:\r\n"
                           "\r\n"
                           "Prestador Não Hospitalar\r\n"
                           "Sem Urgência Emergência\r\n") },
        { "2", "S", 8,
            QStringLiteral("Vinculação apenas com Declaração de Isenção de Ônus\r\n"
                           "\r\n"
                           "Informações do Plano:\r\n"
                           "Tipo: RPS      Código:P7      Com Beneficiário\r\n"
                           "[  ] Hospitalar  [x] Ambulatorial  [x] Odontológico  \r\n"
                           "\r\n"
                           "Enquadramento Quadro TAP:\r\n"
                           "Plano com Segmentação exclusivamente Ambulatorial ou Ambulatorial + "
                           "Odontológico com "
                           "Beneficiário\r\n"
                           "Prestador Não Hospitalar\r\n"
                           "Com Urgência Emergência\r\n") },
    };
    for (const auto &caso : casos) {
        TTap tap;
        ASSERT_FALSE(tap.VerificarTabela(
            MovimentoTap(caso.Classificacao, caso.Urgencia), Plano(Planos[caso.Plano])));
        EXPECT_EQ(tap.GetErros(), caso.Esperado);
    }
}

// The same object first refuses a row 1 plan and then allows a SCPA plan for the same provider.
// Title and details have to be emptied by the second call, while the row reported moves on to 3.
TEST(TTapTest, UmaRecusaNaoSobraParaAVerificacaoSeguinte)
{
    TTap tap;
    ASSERT_FALSE(tap.VerificarTabela(MovimentoTap("3", "N"), Plano(Planos[2])));
    EXPECT_TRUE(tap.VerificarTabela(MovimentoTap("3", "N"), Plano(Planos[5])));
    EXPECT_TRUE(tap.GetTituloErro().isEmpty());
    EXPECT_TRUE(tap.GetErros().isEmpty());
    EXPECT_EQ(tap.GetLinhaQuadro(), 3);
}

using TTapPlanoGravadoTest = ValidaDadosFixture;

// The overload taking a key must reach the same verdict as the one taking a plan. Plan 20 is
// dental only, so row 6 refuses it even to a hospital; plan 21 is SCPA, so row 3 allows it even to
// classification 3 without urgency.
TEST_F(TTapPlanoGravadoTest, LePlanoDoArquivoPelaChave)
{
    InserirPlano(20, QStringLiteral("RPS"), QStringLiteral("N"), QStringLiteral("N"),
        QStringLiteral("S"), QStringLiteral("N"));
    InserirPlano(21, QStringLiteral("SCPA"), QStringLiteral("S"), QStringLiteral("N"),
        QStringLiteral("N"), QStringLiteral("N"));
    TTap tap;
    EXPECT_FALSE(tap.VerificarTabela(MovimentoTap("1", "S"), 20));
    EXPECT_EQ(tap.GetLinhaQuadro(), 6);
    EXPECT_TRUE(
        tap.GetErros().contains(QStringLiteral("Tipo: RPS      Código:P20      Com Beneficiário")));
    EXPECT_TRUE(tap.VerificarTabela(MovimentoTap("3", "N"), 21));
    // An unknown key is an exception, not a refusal, so callers cannot mistake a missing plan for
    // a rule of the table.
    EXPECT_THROW(tap.VerificarTabela(MovimentoTap("1", "S"), 999), EMVException);
}
