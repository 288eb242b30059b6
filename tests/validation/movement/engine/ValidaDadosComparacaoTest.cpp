/*
 * Validates one randomly generated competence through different ways of reading the data and
 * demands identical findings. SetUp fills the plans, the CNES register and the movements; each
 * test then runs TValidaDados over its source and compares the resulting rows as text.
 * TFontePorMovimento gives the reference answer, and TValidaDadosCarga is tried with different
 * chunk sizes and with an index on the register. The tests also bound the number of register
 * statements and check the field findings against TmovimentoBLL. Their final counts guard against
 * data too uniform to prove anything.
 */
#include "TFontePorMovimento.h"
#include "ValidaDadosFixture.h"
#include "engine/TValidaDados.h"
#include "engine/TValidaDadosCarga.h"
#include "movimento/TmovimentoBLL.h"

#include <gtest/gtest.h>

#include <QSet>
#include <random>

namespace
{

// A competence of a few hundred movements of every kind, with the faults the
// validation looks for mixed in at random (fixed seed): wrong identifiers,
// duplicates, dates after the competence, plans of every row of the fee
// table, CNES codes missing from the register or registered under another
// CNPJ or municipality, companies with several establishments.
class ValidaDadosComparacaoTest : public ValidaDadosFixture
{
protected:
    // Large enough for every title listed in the first test to turn up, and for more than 20
    // movements to break a field rule. Lowering it can make those expectations fail although the
    // validation is right.
    static constexpr int QuantidadeMovimentos = 320;

    // The order counts. Movements are linked to plans by number, so InserirPlanos has to set
    // FPlanos first, and all steps draw from the same generator, so moving or adding a draw
    // changes the data that follows.
    void SetUp() override
    {
        ValidaDadosFixture::SetUp();
        MarcarIsencao(QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("s"));
        // A second competence that receives some of the movements. A reading that forgets to
        // filter by competence would bring them in and differ from the reference.
        InserirCompetencia(2, QStringLiteral("201308"));
        InserirPlanos();
        InserirRegistroCNES();
        InserirMovimentos();
    }

    // Picks one option; repeating an option in the list raises its odds. The list must not be
    // empty. The result refers into the list, so with a temporary list it has to be used or copied
    // within the same statement.
    template <class T> const T &Um(const QList<T> &opcoes)
    {
        return opcoes.at(Sorteio(opcoes.size()));
    }
    int Sorteio(qsizetype n)
    {
        // The distribution includes both ends, hence the minus one: Sorteio(4) gives 0 to 3.
        return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(FGerador);
    }
    // Chance(30) is true for draws 0 to 29 out of 0 to 99.
    bool Chance(int porcento) { return Sorteio(100) < porcento; }

    // Inserts all 16 combinations of flags for RPS and roughly a third of them for SCPA.
    void InserirPlanos()
    {
        const QStringList sn { QStringLiteral("S"), QStringLiteral("N") };
        int id = 0;
        for (const QString &tipo : { QStringLiteral("RPS"), QStringLiteral("SCPA") })
            for (const QString &h : sn)
                for (const QString &a : sn)
                    for (const QString &o : sn)
                        for (const QString &b : sn)
                            if (tipo == QLatin1String("RPS") || Chance(30))
                                InserirPlano(++id, tipo, h, a, o, b);
        // The key grows only when a plan is really inserted, so the keys run from 1 to FPlanos
        // without gaps and any number in that range is an existing plan.
        FPlanos = id;
    }

    QString CodigoCNES(int n) const
    {
        // Pads to six digits after the leading 3, so 1 becomes 3000001 and 180 becomes 3000180.
        return QStringLiteral("3%1").arg(n, 6, 10, QLatin1Char('0'));
    }

    void InserirRegistroCNES()
    {
        // The last option is a null integer, for establishments registered without a municipality.
        const QList<QVariant> municipios { SaoPaulo, RioDeJaneiro, Brasilia,
            QVariant(QMetaType::fromType<int>()) };
        for (int n = 1; n <= 180; ++n) {
            QString cnpj;
            // Seven in ten entries get a company's CNPJ, one in ten a CPF, and two in ten are left
            // without a number.
            const int sorte = Sorteio(10);
            if (sorte < 7)
                cnpj = CNPJ(1 + Sorteio(40)); // 40 companies, several establishments each
            else if (sorte == 7)
                cnpj = CPF(Sorteio(20));
            // else: no CNPJ in the register
            InserirCNES(CodigoCNES(n), cnpj, Um(municipios));
        }
        // A code stored with fewer digits than it should have.
        InserirCNES(QStringLiteral("77777"), CNPJ(3), SaoPaulo);
    }

    // The limits are cumulative: 70% CNPJ, 12% CPF, 5% a fixed number of 14 digits, 3% one of nine
    // digits and 10% empty. Companies are drawn from 1 to 50 but the register uses only 1 to 40,
    // so some movements name a company it does not have. With so few companies for 320 movements,
    // repeated providers are certain to occur.
    QString SortearCNPJCPF()
    {
        const int sorte = Sorteio(100);
        if (sorte < 70)
            return CNPJ(1 + Sorteio(50));
        if (sorte < 82)
            return CPF(Sorteio(25));
        if (sorte < 87)
            return QStringLiteral("12345678901234");
        if (sorte < 90)
            return QStringLiteral("123456789");
        return QString();
    }

    // Again cumulative limits: 55% of the codes are in the generated register, 20% fall between
    // 500 and 699, beyond its last number 180, 5% are the short code stored there and 3% the same
    // code with trailing blanks. Of the rest, 7% are a short code that was not inserted and 10%
    // are empty.
    QString SortearCNES()
    {
        const int sorte = Sorteio(100);
        if (sorte < 55)
            return CodigoCNES(1 + Sorteio(180));
        if (sorte < 75)
            return CodigoCNES(500 + Sorteio(200)); // not in the register
        if (sorte < 80)
            return QStringLiteral("77777");
        if (sorte < 83)
            return QStringLiteral("77777  "); // compared as the register compares text
        if (sorte < 90)
            return QStringLiteral("12345");
        return QString();
    }

    // Builds a movement with the base fields first and then adds fields by type. Later steps
    // overwrite earlier ones on purpose, so their order is part of the data.
    Tmovimento SortearMovimento(int id, int competencia)
    {
        // Inclusions and links are listed twice, which makes each of them twice as likely as an
        // alteration or an exclusion.
        const QString tipo = Um(QList<QString> { QStringLiteral("I"), QStringLiteral("I"),
            QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("V"), QStringLiteral("V") });
        Tmovimento m = Movimento(id, tipo, SortearCNPJCPF(), SortearCNES(),
            Um(QList<int> { SaoPaulo, SaoPaulo, RioDeJaneiro, Brasilia, 0 }));
        m.SetOperadoraCompetencia_ID(competencia);
        if (tipo == QLatin1String("I") || tipo == QLatin1String("A")) {
            m.SetClassificacao_ID(Um(QList<QString> {
                QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString() }));
            m.SetUrgenciaEmergencia(
                Um(QList<QString> { QStringLiteral("S"), QStringLiteral("N"), QString() }));
            m.SetNossoNumero(Um(QList<QString> {
                QString(), QString(), QStringLiteral("12345"), QStringLiteral("12A") }));
            // The end of July and the first of August lie on either side of a month's end, to test
            // the limit of the date rule; the empty date covers a missing one.
            m.SetDtInicioPrestServico(Um(QList<QDate> { QDate(2013, 7, 31), QDate(2013, 8, 1),
                QDate(2013, 1, 15), QDate(2013, 7, 1), QDate() }));
            if (Chance(30)) {
                m.SetRelacaoOperadora_ID(QStringLiteral("C"));
                m.SetTipoContratualizacao_ID(
                    Um(QList<QString> { QStringLiteral("D"), QStringLiteral("I") }));
                m.SetDtContratualizacao(
                    Um(QList<QDate> { QDate(2010, 3, 1), QDate(2003, 1, 1), QDate() }));
                // The intermediary's registration is drawn only for contract type I, and may still
                // be empty or a different number.
                if (m.TipoContratualizacao_ID() == QLatin1String("I"))
                    m.SetRegistroANSIntermediaria(Um(QList<QString> {
                        QStringLiteral("346659"), QStringLiteral("123456"), QString() }));
            }
            if (Chance(10))
                m.SetRazaoSocial(QStringLiteral("X"));
        }
        if (tipo == QLatin1String("A")) {
            // Has to follow the common block above, since it clears values set there: an
            // alteration in which these fields were left blank.
            if (Chance(40)) {
                m.SetClassificacao_ID(QString());
                m.SetDispServico_ID(QString());
                m.SetRelacaoOperadora_ID(QString());
                m.SetTipoContratualizacao_ID(QString());
                m.SetDtContratualizacao(QDate());
            }
            if (Chance(30)) {
                m.SetAlteraChaveAtual(QStringLiteral("S"));
                // Number 70 lies outside the ranges used for ordinary movements, 1 to 50 for CNPJ
                // and 0 to 24 for CPF, so the new key does not repeat one of theirs. The text
                // "1234" is the malformed case.
                m.SetCNPJCPFAtual(Um(QList<QString> { CNPJ(70), CPF(70), QStringLiteral("1234") }));
                m.SetCNESAtual(
                    Um(QList<QString> { CodigoCNES(1), QStringLiteral("12A"), QString() }));
                m.SetMunicipio_IDAtual(Um(QList<int> { 0, RioDeJaneiro, 1234567 }));
            }
        }
        // Gives some links and exclusions an urgency and a classification, which the block above
        // sets only for inclusions and alterations.
        if ((tipo == QLatin1String("V") || tipo == QLatin1String("E")) && Chance(20)) {
            m.SetUrgenciaEmergencia(
                Um(QList<QString> { QStringLiteral("S"), QStringLiteral("N") }));
            m.SetClassificacao_ID(QStringLiteral("1"));
        }
        return m;
    }

    void InserirMovimentos()
    {
        for (int id = 1; id <= QuantidadeMovimentos; ++id) {
            // About 8% go to the other competence. Their ids come from the same sequence, so the
            // competence under test has gaps in its numbering.
            const int competencia = Chance(8) ? 2 : Competencia;
            InserirMovimento(SortearMovimento(id, competencia));
            const int vinculos = Sorteio(4);
            // A set, because the same plan may be drawn twice and is to be linked once. A movement
            // may thus end up with fewer links than drawn, and with none at all when the draw is
            // 0, which provokes the finding about missing links.
            QSet<int> planos;
            for (int v = 0; v < vinculos; ++v)
                planos.insert(1 + Sorteio(FPlanos));
            for (int plano : planos)
                Vincular(id, plano);
        }
    }

    // Writes a finding as one line of text, so that a failed comparison shows readable rows. The
    // first test also compares the rows themselves.
    static QString Descrever(const TValidaDadosLinha &l)
    {
        return QStringList { QString::number(l.MovimentoOrigem_ID), QString::number(l.TipoAlerta),
            l.TipoMovimento, l.Erro, l.CNES, l.CNPJCPF, QString::number(l.Municipio_ID),
            l.Descricao }
            .join(QLatin1Char('|'));
    }

    static QStringList Descrever(const QList<TValidaDadosLinha> &linhas)
    {
        QStringList resultado;
        for (const auto &linha : linhas)
            resultado.append(Descrever(linha));
        return resultado;
    }

    // One generator for all draws, started from a constant. Another seed gives other data, and the
    // minimum counts expected by the tests would have to be checked again.
    std::mt19937 FGerador { 20130731 };
    int FPlanos = 0;
};

} // namespace

// Three runs over the same data: movement by movement as the reference, the set-based reading with
// its defaults, and the same reading in chunks of 7 with a limit for CNPJ lists too high to be
// reached. Findings must agree in content and in order, as the lists are compared position by
// position.
TEST_F(ValidaDadosComparacaoTest, LeituraEmConjuntoDaOMesmoResultadoQuePorMovimento)
{
    TFontePorMovimento porMovimento(Competencia, CNES());
    TValidaDados referencia(porMovimento);
    referencia.Validar();
    ASSERT_FALSE(referencia.OcorreuErro()) << referencia.MensagemErro().toStdString();

    TValidaDados emConjunto(Competencia, CNES());
    emConjunto.Validar();
    ASSERT_FALSE(emConjunto.OcorreuErro()) << emConjunto.MensagemErro().toStdString();

    // Small chunks and CNPJs by IN lists rather than by one read of the
    // register: many statements, the same answer.
    TValidaDadosCarga emLotes(Competencia, CNES(), 7, 100000);
    // The source is loaded before it is handed to the validation, and kept by the test so that its
    // count of register statements can be read afterwards.
    emLotes.Carregar();
    TValidaDados emLotesPequenos(emLotes);
    emLotesPequenos.Validar();
    ASSERT_FALSE(emLotesPequenos.OcorreuErro()) << emLotesPequenos.MensagemErro().toStdString();

    const QStringList esperado = Descrever(referencia.Dataset());
    EXPECT_EQ(Descrever(emConjunto.Dataset()), esperado);
    EXPECT_EQ(Descrever(emLotesPequenos.Dataset()), esperado);
    EXPECT_EQ(emConjunto.Dataset(), referencia.Dataset());
    EXPECT_EQ(emConjunto.GetErrorsCount(), referencia.GetErrorsCount());
    EXPECT_EQ(emConjunto.GetAlertsCount(), referencia.GetAlertsCount());
    EXPECT_EQ(emConjunto.TotalMovimentos(), porMovimento.Movimentos().size());

    // The data really are varied: every kind of finding is there.
    const QString todos = esperado.join(QLatin1Char('\n'));
    // Equal results would prove little if a kind of finding did not occur, so each title has to
    // appear at least once in the reference.
    for (const char *titulo :
        { "Erros de preenchimento de campos", "CNES Não cadastrada na base de dados DATASUS CNES",
            "Município não confere", "CNPJ não confere", "CNES não confere",
            "Lançamento com data de início de prestação de serviço inválida",
            "Falta apontamento das vinculações com os planos",
            "Quadro TAP - Não é permitido vincular",
            "Quadro TAP - Vinculação apenas com recolhimento de TAP",
            "Quadro TAP - Vinculação apenas com Declaração de Isenção de Ônus",
            "Já existe um movimento cadastrado para esse prestador" })
        EXPECT_TRUE(todos.contains(QString::fromUtf8(titulo))) << titulo;

    // Register reads: one statement per chunk of codes and of CNPJs, instead
    // of up to two per movement.
    QSet<QString> codigos;
    // Codes are collected untrimmed, so the short code with and without trailing blanks counts as
    // two.
    for (const Tmovimento &m : porMovimento.Movimentos())
        if (!m.CNES().trimmed().isEmpty())
            codigos.insert(m.CNES());
    // Adding 6 before dividing by 7 rounds up: 100 codes need 15 chunks. The extra one stands for
    // at least one statement for the CNPJs.
    EXPECT_GE(emLotes.ConsultasCNES(), (codigos.size() + 6) / 7 + 1);
    EXPECT_LT(emLotes.ConsultasCNES(), porMovimento.Movimentos().size() / 2);
    // Enough CNPJs for the default reading to take one pass over the register.
    QSet<QString> cnpjsConsultados;
    // Collects the distinct CNPJs of movements whose code is registered with a number, whose own
    // document has 14 characters and whose municipality is filled in.
    for (const Tmovimento &m : porMovimento.Movimentos()) {
        const auto entrada
            = m.CNES().trimmed().isEmpty() ? std::nullopt : porMovimento.BuscarCNES(m.CNES());
        if (entrada && !entrada->CNPJ.isEmpty() && m.CNPJCPF().size() == 14
            && m.Municipio_ID() != 0)
            cnpjsConsultados.insert(m.CNPJCPF());
    }
    // Makes sure that the data exceed the list limit; otherwise the count of 2 below would not be
    // testing the single pass over the register.
    EXPECT_GT(cnpjsConsultados.size(), TValidaDadosCarga::LimiteCNPJEmLista);
    TValidaDadosCarga umLote(Competencia, CNES());
    umLote.Carregar();
    // One statement for all codes and one pass over the register for the CNPJs.
    EXPECT_EQ(umLote.ConsultasCNES(), 2);
    EXPECT_GT(porMovimento.Consultas(), 2 * porMovimento.Movimentos().size());
}

// With an index on CNPJ the reading is expected to ask by chunk instead of passing over the whole
// register, without any change in the findings. The index must exist before the load, and the list
// limit is left at its default.
TEST_F(ValidaDadosComparacaoTest, ComIndiceDeCNPJORegistroEConsultadoPorLoteComOMesmoResultado)
{
    TFontePorMovimento porMovimento(Competencia, CNES());
    TValidaDados referencia(porMovimento);
    referencia.Validar();
    ASSERT_FALSE(referencia.OcorreuErro()) << referencia.MensagemErro().toStdString();

    // The index the register's upgrade creates.
    SqlCNES().Exec(QStringLiteral("CREATE INDEX IX_CNES_CNPJ ON CNES (CNPJ)"));
    const int tamanhoLote = 7;
    TValidaDadosCarga emLotes(Competencia, CNES(), tamanhoLote);
    emLotes.Carregar();
    TValidaDados validacao(emLotes);
    validacao.Validar();
    ASSERT_FALSE(validacao.OcorreuErro()) << validacao.MensagemErro().toStdString();

    EXPECT_EQ(Descrever(validacao.Dataset()), Descrever(referencia.Dataset()));
    EXPECT_EQ(validacao.GetAlertsCount(), referencia.GetAlertsCount());
    // Codes and CNPJs asked chunk by chunk: at most two statements a chunk.
    // One read of the register for the whole competence's CNPJs would make
    // at most one a chunk plus that read.
    const int lotes = (porMovimento.Movimentos().size() + tamanhoLote - 1) / tamanhoLote;
    // The two limits enclose the expected way of reading. With 295 movements there are 43 chunks,
    // so the count must lie between 45 and 86: more than one statement per chunk plus a single
    // pass, and no more than two per chunk.
    EXPECT_GT(emLotes.ConsultasCNES(), lotes + 1);
    EXPECT_LE(emLotes.ConsultasCNES(), 2 * lotes);
}

// Ties the field findings to the rules class: a movement that IsValid accepts has no such finding,
// and one it rejects has a finding with exactly the text of its alert list.
TEST_F(ValidaDadosComparacaoTest, RegrasDeCamposSaoAsDeTmovimentoBLLMovimentoAMovimento)
{
    TValidaDados validacao(Competencia, CNES());
    validacao.Validar();
    ASSERT_FALSE(validacao.OcorreuErro()) << validacao.MensagemErro().toStdString();

    // Keyed by movement, on the understanding that all field errors of a movement share one row.
    QHash<int, QString> achadas;
    for (const auto &linha : validacao.Dataset())
        if (linha.Erro == QLatin1String("Erros de preenchimento de campos"))
            achadas.insert(linha.MovimentoOrigem_ID, linha.Descricao);

    int invalidos = 0;
    // Used here only for its list of movements, so an unconnected database is enough for the
    // register.
    const TFontePorMovimento porMovimento(Competencia, QSqlDatabase());
    for (const Tmovimento &m : porMovimento.Movimentos()) {
        // A new object per movement, so that the alert list read below belongs to this movement
        // alone.
        TmovimentoBLL regras(Competencia);
        const bool valido = regras.IsValid(m);
        if (valido) {
            EXPECT_FALSE(achadas.contains(m.Movimento_ID())) << m.Movimento_ID();
        } else {
            ++invalidos;
            EXPECT_EQ(achadas.value(m.Movimento_ID()), regras.GetAlertList().ToStringMessage())
                << m.Movimento_ID();
        }
    }
    // Rules out findings for ids outside the list, which the loop would not notice.
    EXPECT_EQ(achadas.size(), invalidos);
    // Keeps the test from passing on data with hardly any invalid movements.
    EXPECT_GT(invalidos, 20);
}
