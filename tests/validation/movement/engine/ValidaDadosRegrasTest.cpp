/*
 * Checks each validation rule through complete runs over small sets of stored movements. A test
 * inserts plans, register entries and movements, calls Rodar and compares the titles, descriptions
 * or columns of the rows, including their order. The CNES register is passed in only where its
 * warnings matter; an invalid database switches that check off and leaves the other rules alone in
 * the result. Exclusions serve as carriers for the register tests because they need no plans and
 * no start date, so nothing else adds rows.
 */
#include "ValidaDadosFixture.h"
#include "engine/TValidaDadosRelatorio.h"
#include "movimento/TmovimentoBLL.h"

#include <gtest/gtest.h>

namespace
{

class ValidaDadosRegrasTest : public ValidaDadosFixture
{
protected:
    // Ends the run with a check that it did not fail unexpectedly. Without it, a broken run with
    // few rows could pass for one in which the rules found nothing.
    TValidaDadosRelatorio Rodar(const QSqlDatabase &cnes)
    {
        TValidaDadosRelatorio relatorio = TValidaDadosRelatorio::Validar(Competencia, cnes);
        EXPECT_FALSE(relatorio.OcorreuErro) << relatorio.MensagemErro.toStdString();
        return relatorio;
    }
    // With no argument the run uses the fixture's register, so a movement whose CNES was not
    // inserted there gets a warning.
    TValidaDadosRelatorio Rodar() { return Rodar(CNES()); }

    // Plans of the fee table: SCPA (always allowed), hospital with
    // beneficiaries (row 1), hospital without (row 2), dental (row 6).
    void InserirPlanos()
    {
        // The ids 1 to 4 are relied on by the tests, both in Vincular and as the codes P1 to P4 in
        // descriptions.
        InserirPlano(1, QStringLiteral("SCPA"), QStringLiteral("S"), QStringLiteral("N"),
            QStringLiteral("N"), QStringLiteral("N"));
        InserirPlano(2, QStringLiteral("RPS"), QStringLiteral("S"), QStringLiteral("N"),
            QStringLiteral("N"), QStringLiteral("N"));
        InserirPlano(3, QStringLiteral("RPS"), QStringLiteral("S"), QStringLiteral("S"),
            QStringLiteral("N"), QStringLiteral("S"));
        InserirPlano(4, QStringLiteral("RPS"), QStringLiteral("N"), QStringLiteral("N"),
            QStringLiteral("S"), QStringLiteral("N"));
    }
};

const QString TituloTAP = QStringLiteral("Quadro TAP - ");
// Carries the "Erro|" prefix that Titulos adds, so it is compared with a whole entry, whereas
// TituloTAP is only the start of a title.
const QString NaoPermitido = QStringLiteral("Erro|Quadro TAP - Não é permitido vincular");

} // namespace

TEST_F(ValidaDadosRegrasTest, MovimentosCorretosNaoDaoLinha)
{
    InserirPlanos();
    InserirCNES(QStringLiteral("1234567"), CNPJ(1), SaoPaulo);
    InserirCNES(QStringLiteral("7654321"), CNPJ(2), RioDeJaneiro);
    // The defaults of Movimento are CNPJ(1), CNES 1234567 and São Paulo, which is just what the
    // first register entry holds.
    InserirMovimento(Movimento(1, QStringLiteral("I")));
    Vincular(1, 1);
    InserirMovimento(
        Movimento(2, QStringLiteral("V"), CNPJ(2), QStringLiteral("7654321"), RioDeJaneiro));
    Vincular(2, 1);
    Vincular(2, 4); // a linking carries no classification nor urgency: the table asks nothing

    const auto relatorio = Rodar();
    // On failure the titles found are printed, since the bare assertion would not tell which rule
    // fired.
    EXPECT_TRUE(relatorio.Linhas.isEmpty())
        << Titulos(relatorio.Linhas).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(relatorio.Erros, 0);
    EXPECT_EQ(relatorio.Avisos, 0);
    EXPECT_EQ(relatorio.TotalMovimentos, 2);
    EXPECT_EQ(relatorio.Competencia, QStringLiteral("201307"));
    // Tells a run without warnings apart from one in which the register was not consulted at all.
    EXPECT_TRUE(relatorio.CNESVerificado);
    EXPECT_TRUE(relatorio.PodeGerar());
}

TEST_F(ValidaDadosRegrasTest, RegrasDeCamposDaoUmErroComOTextoDeTodosOsAlertas)
{
    // For twelve ones the weights sum to 58, which leaves 3 and asks for the check digit 8, so
    // this document fails on its digits. The letter in the next field adds a second problem to the
    // same movement.
    Tmovimento invalido = Movimento(1, QStringLiteral("I"), QStringLiteral("11111111111111"));
    invalido.SetNossoNumero(QStringLiteral("12A"));
    InserirMovimento(invalido);
    // Two movements of the same triple: each is the other's duplicate.
    InserirMovimento(Movimento(2, QStringLiteral("E"), CNPJ(5), QStringLiteral("5555555")));
    InserirMovimento(Movimento(3, QStringLiteral("V"), CNPJ(5), QStringLiteral("5555555")));

    const auto relatorio = Rodar(QSqlDatabase());
    // The expected texts come from the same rule class, so the test checks that one row carries
    // the complete alert list without repeating its wording. The movements are listed as the
    // report orders them: exclusion, inclusion, linking.
    QStringList esperadas;
    for (const Tmovimento &m :
        { Movimento(2, QStringLiteral("E"), CNPJ(5), QStringLiteral("5555555")), invalido,
            Movimento(3, QStringLiteral("V"), CNPJ(5), QStringLiteral("5555555")) }) {
        TmovimentoBLL regras(Competencia);
        // Needs the movements already stored, because each of the two duplicates is found only
        // through the other one's row.
        ASSERT_FALSE(regras.IsValid(m));
        esperadas.append(regras.GetAlertList().ToStringMessage());
    }
    // Asserted so that the at() calls below stay in range. The linking has two rows, its field
    // errors first and then the missing plans; the inclusion has no plans either, yet gets no row
    // for that.
    ASSERT_EQ(Titulos(relatorio.Linhas),
        (QStringList { QStringLiteral("Erro|Erros de preenchimento de campos"),
            QStringLiteral("Erro|Erros de preenchimento de campos"),
            QStringLiteral("Erro|Erros de preenchimento de campos"),
            QStringLiteral("Erro|Falta apontamento das vinculações com os planos") }));
    EXPECT_EQ(relatorio.Linhas.at(0).Descricao, esperadas.at(0));
    EXPECT_EQ(relatorio.Linhas.at(1).Descricao, esperadas.at(1));
    EXPECT_EQ(relatorio.Linhas.at(2).Descricao, esperadas.at(2));
    EXPECT_TRUE(esperadas.at(0).contains(
        QStringLiteral("Já existe um movimento cadastrado para esse prestador")));
    EXPECT_TRUE(esperadas.at(1).contains(QStringLiteral("Código Documento GRU inválido: 12A")));
    EXPECT_EQ(relatorio.Erros, 4);
    EXPECT_FALSE(relatorio.CNESVerificado);
}

TEST_F(ValidaDadosRegrasTest, InclusaoComInicioDepoisDaCompetencia)
{
    struct TCaso {
        QDate Inicio;
        bool Erro;
    };
    // The last day of competence 201307 is still accepted, the day after is refused, and a start
    // in an earlier month is fine.
    const TCaso casos[] = { { QDate(2013, 7, 31), false }, { QDate(2013, 8, 1), true },
        { QDate(2013, 6, 10), false } };
    int id = 0;
    for (const auto &caso : casos) {
        ++id;
        // The id gives each case its own CNPJ and CNES, so none is reported as a duplicate. It is
        // also the case's index plus one, which the last check uses to find the case again.
        Tmovimento m
            = Movimento(id, QStringLiteral("I"), CNPJ(id), QStringLiteral("100000%1").arg(id));
        m.SetDtInicioPrestServico(caso.Inicio);
        InserirMovimento(m);
    }
    // An alteration is not held to the competence.
    ++id;
    Tmovimento alteracao = Movimento(id, QStringLiteral("A"), CNPJ(id), QStringLiteral("1000009"));
    alteracao.SetDtInicioPrestServico(QDate(2014, 1, 1));
    InserirMovimento(alteracao);

    const auto relatorio = Rodar(QSqlDatabase());
    // Only the case of 1 August may give a row. With the register switched off, no warning can
    // blur the count.
    ASSERT_EQ(relatorio.Linhas.size(), 1)
        << Titulos(relatorio.Linhas).join(QLatin1Char('\n')).toStdString();
    const auto &linha = relatorio.Linhas.first();
    EXPECT_EQ(linha.Erro,
        QStringLiteral("Lançamento com data de início de prestação de serviço inválida"));
    EXPECT_EQ(linha.Descricao,
        QStringLiteral("A Data de início de prestação de serviço (01/08/2013) deve ser menor "
                       "ou igual ao último dia da competência ativa (31/07/2013)"));
    // Both bounds are asserted first because the id is used as an array index below. An id of 4,
    // the alteration, would reach past the three cases.
    ASSERT_GE(linha.MovimentoOrigem_ID, 1);
    ASSERT_LE(linha.MovimentoOrigem_ID, 3);
    EXPECT_TRUE(casos[linha.MovimentoOrigem_ID - 1].Erro);
}

TEST_F(ValidaDadosRegrasTest, InclusaoSemDataDeInicioSoFalhaNasRegrasDeCampos)
{
    Tmovimento m = Movimento(1, QStringLiteral("I"));
    // A null date cannot be compared with the end of the competence, so only the field rules
    // report it and the run gives one row, not two.
    m.SetDtInicioPrestServico(QDate());
    InserirMovimento(m);
    const auto relatorio = Rodar(QSqlDatabase());
    EXPECT_EQ(Titulos(relatorio.Linhas),
        QStringList { QStringLiteral("Erro|Erros de preenchimento de campos") });
}

// A linking with neither plans nor urgency gets the missing-plans error and nothing from the fee
// table.
TEST_F(ValidaDadosRegrasTest, VinculacaoSemPlanosNaoPassaPeloQuadroTAP)
{
    Tmovimento vinculacao = Movimento(1, QStringLiteral("V"));
    InserirMovimento(vinculacao);
    const auto relatorio = Rodar(QSqlDatabase());
    ASSERT_EQ(Titulos(relatorio.Linhas),
        QStringList { QStringLiteral("Erro|Falta apontamento das vinculações com os planos") });
    EXPECT_EQ(relatorio.Linhas.first().Descricao,
        QStringLiteral("O movimento de vinculação deve conter ao menos uma vinculação com planos"));
}

TEST_F(ValidaDadosRegrasTest, VinculacaoComUrgenciaInformadaPassaPeloQuadroTAP)
{
    InserirPlanos();
    Tmovimento vinculacao = Movimento(1, QStringLiteral("V"));
    // Movimento leaves the urgency of a linking empty, and then the table asks nothing. Filling it
    // in, even with "N", is what brings the linking under the table.
    vinculacao.SetUrgenciaEmergencia(QStringLiteral("N"));
    InserirMovimento(vinculacao);
    Vincular(1, 1);
    Vincular(1, 2);
    const auto relatorio = Rodar(QSqlDatabase());
    // Plan 1 is SCPA and passes, so the only row is the refusal of plan 2.
    EXPECT_EQ(Titulos(relatorio.Linhas), QStringList { NaoPermitido });
}

TEST_F(ValidaDadosRegrasTest, CadaPlanoRecusadoDaUmErroNaOrdemDosVinculos)
{
    InserirPlanos();
    Tmovimento inclusao = Movimento(1, QStringLiteral("I"));
    inclusao.SetClassificacao_ID(QStringLiteral("2"));
    inclusao.SetUrgenciaEmergencia(QStringLiteral("N"));
    inclusao.SetRelacaoOperadora_ID(QStringLiteral("P"));
    InserirMovimento(inclusao);
    // The links are inserted out of id order on purpose: the rows must follow 4, 2, 3 and not the
    // plan numbers. Plan 1 sits between them and gives no row.
    Vincular(1, 4);
    Vincular(1, 1);
    Vincular(1, 2);
    Vincular(1, 3);

    const auto relatorio = Rodar(QSqlDatabase());
    ASSERT_EQ(
        Titulos(relatorio.Linhas), (QStringList { NaoPermitido, NaoPermitido, NaoPermitido }));
    // The three titles are equal, so only the plan code in the description shows which plan a row
    // is about.
    EXPECT_TRUE(relatorio.Linhas.at(0).Descricao.contains(QStringLiteral("Código:P4")));
    EXPECT_TRUE(relatorio.Linhas.at(1).Descricao.contains(QStringLiteral("Código:P2")));
    EXPECT_TRUE(relatorio.Linhas.at(2).Descricao.contains(QStringLiteral("Código:P3")));
    EXPECT_EQ(relatorio.Erros, 3);
}

TEST_F(ValidaDadosRegrasTest, GRUEIsencaoDaCompetenciaPorTipoDeMovimento)
{
    InserirPlanos();
    // Hospital with urgency: plan 2 asks the declaration, plan 3 the TAP payment.
    InserirMovimento(Movimento(1, QStringLiteral("I"), CNPJ(1), QStringLiteral("1000001")));
    Tmovimento paga = Movimento(2, QStringLiteral("I"), CNPJ(2), QStringLiteral("1000002"));
    // With this number filled in, plan 3 no longer asks for the payment. Plan 2 still asks for the
    // declaration, which a payment does not replace.
    paga.SetNossoNumero(QStringLiteral("12345678901234567"));
    InserirMovimento(paga);
    InserirMovimento(Movimento(3, QStringLiteral("A"), CNPJ(3), QStringLiteral("1000003")));
    for (int movimento : { 1, 2, 3 }) {
        Vincular(movimento, 2);
        Vincular(movimento, 3);
    }
    const QString declaracao
        = TituloTAP + QStringLiteral("Vinculação apenas com Declaração de Isenção de Ônus");
    const QString recolhimento
        = TituloTAP + QStringLiteral("Vinculação apenas com recolhimento de TAP");

    auto relatorio = Rodar(QSqlDatabase());
    // Alterations come before inclusions, so movement 3 leads although it was inserted last.
    // Movements 3 and 1 are refused for both plans and movement 2 only for plan 2, which makes
    // five rows.
    QStringList esperado { QStringLiteral("Erro|") + declaracao,
        QStringLiteral("Erro|") + recolhimento, // A
        QStringLiteral("Erro|") + declaracao, QStringLiteral("Erro|") + recolhimento, // I
        QStringLiteral("Erro|") + declaracao }; // I, paid
    EXPECT_EQ(Titulos(relatorio.Linhas), esperado);

    // The alteration's declaration counts for alterations only.
    MarcarIsencao(QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N"));
    relatorio = Rodar(QSqlDatabase());
    // The first entry is the alteration's missing declaration, which its flag now settles. The
    // inclusions keep their rows, leaving four.
    esperado.removeAt(0);
    EXPECT_EQ(Titulos(relatorio.Linhas), esperado);

    // The call overwrites all three flags, so the alteration loses its declaration again. The
    // lower-case "s" must count for inclusions, and the flag for linkings changes nothing because
    // no linking is stored.
    MarcarIsencao(QStringLiteral("s"), QStringLiteral("N"), QStringLiteral("S"));
    relatorio = Rodar(QSqlDatabase());
    // The alteration has both rows back, movement 1 keeps only the payment for plan 3, and
    // movement 2, now both declared and paid, has none.
    EXPECT_EQ(Titulos(relatorio.Linhas),
        (QStringList { QStringLiteral("Erro|") + declaracao, QStringLiteral("Erro|") + recolhimento,
            QStringLiteral("Erro|") + recolhimento }));
}

TEST_F(ValidaDadosRegrasTest, ExclusaoTemSoRegrasDeCamposECruzamentoCNES)
{
    InserirPlanos();
    Tmovimento exclusao = Movimento(1, QStringLiteral("E"));
    // Urgency, a start date long after the competence and a linked plan are all set to tempt the
    // rules for other kinds. None of them may add a row to an exclusion.
    exclusao.SetUrgenciaEmergencia(QStringLiteral("N"));
    exclusao.SetDtInicioPrestServico(QDate(2020, 1, 1));
    InserirMovimento(exclusao);
    Vincular(1, 4);
    const auto relatorio = Rodar();
    // The register holds no entry, so the missing CNES is the single result, and it counts as a
    // warning.
    EXPECT_EQ(Titulos(relatorio.Linhas),
        QStringList { QStringLiteral("Aviso|CNES Não cadastrada na base de dados DATASUS CNES") });
    EXPECT_EQ(relatorio.Avisos, 1);
    EXPECT_EQ(relatorio.Erros, 0);
}

TEST_F(ValidaDadosRegrasTest, CruzamentoComORegistroCNES)
{
    const QString nl = QStringLiteral("\r\n");
    // Chooses the CNPJ stored in the register: the movement's own, a different one or none.
    enum TCNPJRegistro { rgMesmo, rgOutro, rgVazio };
    struct TCaso {
        const char *Nome;
        bool CPF;
        int MunicipioMovimento;
        TCNPJRegistro CNPJRegistro;
        QVariant MunicipioRegistro;
        bool AvisoMunicipio;
        bool AvisoCNPJ;
    };
    // A null that still has the type int. It is stored as a missing municipality and reads back as
    // 0 through toInt.
    const QVariant semMunicipio(QMetaType::fromType<int>());
    // A missing value does not count alike on both sides: a movement without a municipality is not
    // compared, while a register entry without one disagrees with the movement. An entry without a
    // CNPJ, or a movement with a CPF, gives no CNPJ warning.
    const TCaso casos[] = {
        { "confere", false, SaoPaulo, rgMesmo, SaoPaulo, false, false },
        { "município diverge", false, SaoPaulo, rgMesmo, RioDeJaneiro, true, false },
        { "município do registro vazio", false, SaoPaulo, rgMesmo, semMunicipio, true, false },
        { "movimento sem município", false, 0, rgMesmo, RioDeJaneiro, false, false },
        { "CNPJ diverge", false, SaoPaulo, rgOutro, SaoPaulo, false, true },
        { "CNPJ e município divergem", false, SaoPaulo, rgOutro, Brasilia, true, true },
        { "registro sem CNPJ", false, SaoPaulo, rgVazio, SaoPaulo, false, false },
        { "CPF não se compara", true, SaoPaulo, rgOutro, SaoPaulo, false, false },
    };
    int id = 0;
    for (const auto &caso : casos) {
        ++id;
        // Gives 2000001, 2000002 and so on, so each case meets only its own register entry.
        const QString cnes = QStringLiteral("20000%1").arg(id, 2, 10, QLatin1Char('0'));
        // Movements use numbers from 11 and differing register entries numbers from 91, so the two
        // ranges do not meet. Where the CNPJ disagrees it has no entry of its own, and hence no
        // warning that proposes another CNES.
        const QString cnpjMovimento = caso.CPF ? CPF(id) : CNPJ(10 + id);
        const QString cnpjRegistro = caso.CNPJRegistro == rgMesmo ? cnpjMovimento
            : caso.CNPJRegistro == rgOutro                        ? CNPJ(90 + id)
                                                                  : QString();
        InserirCNES(cnes, cnpjRegistro, caso.MunicipioRegistro);
        InserirMovimento(
            Movimento(id, QStringLiteral("E"), cnpjMovimento, cnes, caso.MunicipioMovimento));
    }

    const auto relatorio = Rodar();
    // Restarts the numbering so that each case finds the movement it inserted in the first loop.
    id = 0;
    for (const auto &caso : casos) {
        ++id;
        QStringList esperados;
        // The cases that expect this warning all use São Paulo, so its code can be written out.
        // With an empty municipality in the register the text ends in 0. This warning comes before
        // the one about the CNPJ.
        if (caso.AvisoMunicipio)
            esperados.append(QStringLiteral("Município não confere com a base nacional.") + nl
                + QStringLiteral("Informado: 3550308") + nl + QStringLiteral("DATASUS CNES: ")
                + QString::number(caso.MunicipioRegistro.toInt()));
        if (caso.AvisoCNPJ)
            esperados.append(QStringLiteral("CNPJ não confere com a base nacional.") + nl
                + QStringLiteral("Informado: ") + CNPJ(10 + id) + nl
                + QStringLiteral("DATASUS CNES: ") + CNPJ(90 + id));
        QStringList detalhes;
        // Picking rows by movement leaves the order between movements out of this test; only the
        // order within one movement counts.
        for (const auto &linha : relatorio.Linhas)
            if (linha.MovimentoOrigem_ID == id) {
                EXPECT_EQ(linha.Erro, QStringLiteral("Divergência com cadastro CNES DATASUS"))
                    << caso.Nome;
                EXPECT_EQ(linha.TipoAlerta, 1) << caso.Nome;
                detalhes.append(linha.Descricao);
            }
        // Comparing whole lists also catches surplus warnings, for example in the cases that
        // expect none.
        EXPECT_EQ(detalhes, esperados) << caso.Nome;
    }
    EXPECT_EQ(relatorio.Erros, 0);
}

TEST_F(ValidaDadosRegrasTest, CNESDoCNPJNoMunicipio)
{
    const QString nl = QStringLiteral("\r\n");
    // A company with two establishments in São Paulo and one in Rio.
    InserirCNES(QStringLiteral("3000002"), CNPJ(3), SaoPaulo);
    // Inserted after 3000002 although its code is lower, so that the proposal expected below
    // cannot simply be the first entry inserted.
    InserirCNES(QStringLiteral("3000001"), CNPJ(3), SaoPaulo);
    InserirCNES(QStringLiteral("3000003"), CNPJ(3), RioDeJaneiro);
    // An establishment registered under another CNPJ, typed with this one.
    InserirCNES(QStringLiteral("4000000"), CNPJ(4), SaoPaulo);

    // One of the two units of this CNPJ in São Paulo. Filing under either is right, so no row is
    // expected even though 3000001 comes first by code.
    InserirMovimento(
        Movimento(1, QStringLiteral("E"), CNPJ(3), QStringLiteral("3000002"), SaoPaulo));
    // The CNES exists but belongs to CNPJ 4. That gives two warnings: the CNPJ disagrees with the
    // entry, and CNPJ 3 has units of its own in São Paulo, of which the lowest code is proposed.
    InserirMovimento(
        Movimento(2, QStringLiteral("E"), CNPJ(3), QStringLiteral("4000000"), SaoPaulo));
    // CNES and CNPJ agree and only the municipality is wrong. The CNPJ has no unit in Brasília, so
    // there is no CNES to propose and a single warning remains.
    InserirMovimento(
        Movimento(3, QStringLiteral("E"), CNPJ(3), QStringLiteral("3000003"), Brasilia));

    const auto relatorio = Rodar();
    // Each description gets the movement's id in front, so one list comparison checks content,
    // owner and order together.
    QStringList detalhes;
    for (const auto &linha : relatorio.Linhas)
        detalhes.append(
            QString::number(linha.MovimentoOrigem_ID) + QLatin1Char('|') + linha.Descricao);
    EXPECT_EQ(detalhes,
        (QStringList { QStringLiteral("2|CNPJ não confere com a base nacional.") + nl
                + QStringLiteral("Informado: ") + CNPJ(3) + nl + QStringLiteral("DATASUS CNES: ")
                + CNPJ(4),
            QStringLiteral("2|CNES não confere com a base nacional.") + nl
                + QStringLiteral("Informado: 4000000") + nl
                + QStringLiteral("DATASUS CNES: 3000001"),
            QStringLiteral("3|Município não confere com a base nacional.") + nl
                + QStringLiteral("Informado: 5300108") + nl
                + QStringLiteral("DATASUS CNES: 3304557") }));
}

TEST_F(ValidaDadosRegrasTest, CNPJDoMantenedorConfereComORegistro)
{
    const QString nl = QStringLiteral("\r\n");
    // A city (CNPJ 5) maintains a unit with a CNPJ of its own (6) and one
    // known only by the city's; a company of the city has another unit.
    const auto inserir = [this](const char *cnes, const QString &cnpj, const QString &mantenedora) {
        // Written out here because InserirCNES does not fill in CNPJ_MANTENEDORA. The municipality
        // is the same for all three units, so no municipality warning can arise.
        SqlCNES().Exec("insert into CNES (CNES, RazaoSocial, CNPJ, CNPJ_MANTENEDORA, Municipio_ID, Inclusao_Manual) "
                       "values (?, 'UNIDADE', ?, ?, ?, 'N')",
            { QString::fromLatin1(cnes), cnpj, mantenedora, SaoPaulo });
    };
    inserir("5000001", CNPJ(6), CNPJ(5));
    inserir("5000002", CNPJ(5), CNPJ(5));
    inserir("5000003", CNPJ(8), QString());

    // Filed under the maintainer: neither the CNPJ nor the CNES disagrees.
    InserirMovimento(Movimento(1, QStringLiteral("E"), CNPJ(5), QStringLiteral("5000001"), SaoPaulo));
    InserirMovimento(Movimento(2, QStringLiteral("E"), CNPJ(5), QStringLiteral("5000002"), SaoPaulo));
    // Any other CNPJ still does, and is shown against the unit's own.
    InserirMovimento(Movimento(3, QStringLiteral("E"), CNPJ(7), QStringLiteral("5000001"), SaoPaulo));
    // A CNPJ that maintains nothing of this unit: as before.
    InserirMovimento(Movimento(4, QStringLiteral("E"), CNPJ(5), QStringLiteral("5000003"), SaoPaulo));

    const auto relatorio = Rodar();
    QStringList detalhes;
    for (const auto &linha : relatorio.Linhas)
        detalhes.append(QString::number(linha.MovimentoOrigem_ID) + QLatin1Char('|') + linha.Descricao);
    // Movement 3 gets no proposed CNES because no unit is registered under CNPJ 7. For movement 4
    // the proposal is 5000002 and not the lower 5000001: the latter is only maintained by CNPJ 5,
    // and proposals look at a unit's own CNPJ.
    EXPECT_EQ(detalhes,
        (QStringList { QStringLiteral("3|CNPJ não confere com a base nacional.") + nl + QStringLiteral("Informado: ")
                + CNPJ(7) + nl + QStringLiteral("DATASUS CNES: ") + CNPJ(6),
            QStringLiteral("4|CNPJ não confere com a base nacional.") + nl + QStringLiteral("Informado: ")
                + CNPJ(5) + nl + QStringLiteral("DATASUS CNES: ") + CNPJ(8),
            QStringLiteral("4|CNES não confere com a base nacional.") + nl
                + QStringLiteral("Informado: 5000003") + nl + QStringLiteral("DATASUS CNES: 5000002") }));
}

TEST_F(ValidaDadosRegrasTest, CNESAusenteDaUmAvisoESoEle)
{
    // The CNPJ of movement 1 is in the register, but under another CNES and another municipality.
    // The missing CNES must still be the only thing reported about it.
    InserirCNES(QStringLiteral("9999999"), CNPJ(1), RioDeJaneiro);
    // A movement without a CNES has nothing to look up and gives no row, neither a warning nor an
    // error.
    Tmovimento semCNES = Movimento(2, QStringLiteral("E"), CNPJ(2), QString());
    InserirMovimento(Movimento(1, QStringLiteral("E"), CNPJ(1), QStringLiteral("1234567")));
    InserirMovimento(semCNES);
    const auto relatorio = Rodar();
    // Asserted because first() below needs a row.
    ASSERT_EQ(relatorio.Linhas.size(), 1);
    EXPECT_EQ(relatorio.Linhas.first().Descricao,
        QStringLiteral("A CNES 1234567 não foi encontrada na base de dados DATASUS CNES. Verificar "
                       "se a base de "
                       "dados DATASUS CNES está atualizada."));
    EXPECT_EQ(relatorio.Linhas.first().MovimentoOrigem_ID, 1);
}

TEST_F(ValidaDadosRegrasTest, RegistroCNESFechadoDeixaOCruzamentoDeFora)
{
    InserirMovimento(Movimento(1, QStringLiteral("E")));
    // Closed before the run, so CNES() hands over a connection that is not open. The movement's
    // CNES is in no entry and would give a warning if the register were read.
    FCnes.Close();
    const auto relatorio = Rodar();
    // An empty list alone would look like a full match; CNESVerificado is what says that the check
    // was left out.
    EXPECT_TRUE(relatorio.Linhas.isEmpty());
    EXPECT_FALSE(relatorio.CNESVerificado);
}

TEST_F(ValidaDadosRegrasTest, ColunasDaLinhaEOrdemPorTipo)
{
    // Inserted as linking, inclusion, exclusion, alteration with rising ids, while the report is
    // expected in the order alteration, exclusion, inclusion, linking. Neither insertion nor id
    // order could produce that.
    Tmovimento vinculacao
        = Movimento(1, QStringLiteral("V"), CPF(7), QStringLiteral("1000001"), RioDeJaneiro);
    Tmovimento inclusao = Movimento(2, QStringLiteral("I"), CNPJ(8), QStringLiteral("1000002"));
    // A start after the competence gives the inclusion its error; the linking gets its own from
    // having no plans.
    inclusao.SetDtInicioPrestServico(QDate(2013, 9, 1));
    // Without a CNPJ and with municipality 0, to show how empty columns come out: an empty text
    // and a plain 0.
    Tmovimento exclusao
        = Movimento(3, QStringLiteral("E"), QString(), QStringLiteral("1000003"), 0);
    Tmovimento alteracao = Movimento(4, QStringLiteral("A"), CNPJ(9), QStringLiteral("1000004"));
    // This value makes the field rules fail, which gives the alteration an error besides its
    // warning.
    alteracao.SetCNESAtual(QStringLiteral("12"));
    for (const auto &m : { vinculacao, inclusao, exclusao, alteracao })
        InserirMovimento(m);

    const auto relatorio = Rodar();
    QStringList resumo;
    for (const auto &linha : relatorio.Linhas) {
        // The first column is 0 for an error and 1 for a warning.
        resumo.append(QStringList { QString::number(linha.TipoAlerta), linha.TipoMovimento,
            linha.CNES, linha.CNPJCPF, QString::number(linha.Municipio_ID),
            QString::number(linha.MovimentoOrigem_ID) }
                          .join(QLatin1Char('|')));
        // The rows leave these two fields unset. The movement's key is found in MovimentoOrigem_ID
        // and its kind, spelled out, in TipoMovimento.
        EXPECT_EQ(linha.Movimento_ID, 0);
        EXPECT_TRUE(linha.TipoMovimento_ID.isEmpty());
    }
    // Within a movement the field errors come first, then the register warnings, then the rules on
    // dates and plans. That is why the alteration starts with its error while the inclusion and
    // the linking start with a warning. CPF(7) appears as 100.000.007-95 and CNPJ(9) as
    // 00.000.009/0001 with its two check digits.
    EXPECT_EQ(resumo,
        (QStringList {
            QStringLiteral("0|Alteração|1000004|00.000.009/0001-%1|3550308|4")
                .arg(CNPJ(9).right(2)),
            QStringLiteral("1|Alteração|1000004|00.000.009/0001-%1|3550308|4")
                .arg(CNPJ(9).right(2)),
            QStringLiteral("1|Exclusão|1000003||0|3"),
            QStringLiteral("1|Inclusão|1000002|00.000.008/0001-%1|3550308|2").arg(CNPJ(8).right(2)),
            QStringLiteral("0|Inclusão|1000002|00.000.008/0001-%1|3550308|2").arg(CNPJ(8).right(2)),
            QStringLiteral("1|Vinculação|1000001|%1.%2.%3-%4|3304557|1")
                .arg(CPF(7).left(3), CPF(7).mid(3, 3), CPF(7).mid(6, 3), CPF(7).right(2)),
            QStringLiteral("0|Vinculação|1000001|%1.%2.%3-%4|3304557|1")
                .arg(CPF(7).left(3), CPF(7).mid(3, 3), CPF(7).mid(6, 3), CPF(7).right(2)),
        }));
    // One error each for alteration, inclusion and linking. The exclusion has only a warning, and
    // all four movements miss their CNES in the empty register.
    EXPECT_EQ(relatorio.Erros, 3);
    EXPECT_EQ(relatorio.Avisos, 4);
}

// An alteration flagged as changing the provider's key, stored without the
// current key (the flag in lower case, as the writer reads it too), is an error of its
// fields: its RPS file would name no provider.
TEST_F(ValidaDadosRegrasTest, AlteracaoComChaveAtualMarcadaEVaziaEErro)
{
    // Plan 1 passes the fee table and the register entry matches the defaults of Movimento, so
    // neither adds a row ahead of the one looked for.
    InserirPlanos();
    InserirCNES(QStringLiteral("1234567"), CNPJ(1), SaoPaulo);
    struct TCaso
    {
        const char *Flag;
        QString CNPJAtual;
        bool Erro;
    };
    // With the flag set, a current CNPJ is enough to avoid the message, although no current CNES
    // is given. With "N" the current key may stay empty.
    const TCaso casos[] = {
        {"s", QString(), true},
        {"S", CNPJ(7), false},
        {"N", QString(), false},
    };
    int id = 0;
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Flag);
        // Each case starts without the previous movement, which has the same triple and would be
        // reported as a duplicate. The links go first because they refer to the movements.
        Sql().Exec(QStringLiteral("delete from MovimentoVinculo"));
        Sql().Exec(QStringLiteral("delete from Movimento"));
        // The id keeps rising although the earlier rows are gone, and the new value is used again
        // for the link below.
        Tmovimento alteracao = Movimento(++id, QStringLiteral("A"));
        alteracao.SetAlteraChaveAtual(QString::fromLatin1(caso.Flag));
        alteracao.SetCNPJCPFAtual(caso.CNPJAtual);
        InserirMovimento(alteracao);
        Vincular(id, 1);
        const auto relatorio = Rodar();
        // The title is checked first, so first() is reached only when there is a row. The field
        // errors lead a movement's rows, and with one movement stored the first row is the right
        // one to search.
        const bool avisa = Titulos(relatorio.Linhas).contains(QStringLiteral("Erro|Erros de preenchimento de campos"))
                           && relatorio.Linhas.first().Descricao.contains(TmovimentoBLL::MensagemChaveAtualVazia());
        EXPECT_EQ(avisa, caso.Erro) << Titulos(relatorio.Linhas).join(QLatin1Char('\n')).toStdString();
    }
}
