/*
 * Drives a filing through its whole life on a real database and checks the tables after each
 * stage. SetUp fills the register and six movements, then generates the XML, which also creates
 * the filing that the tests refer to through FRemessa. TRemessaHistorico moves that filing from
 * generated to sent to processed and records the result of each movement; TRemessaAplicacao then
 * previews or applies the accepted ones to the register. TSituacaoANS reads the same filing to
 * tell how a provider or plan stands. The order matters: results need a processed filing, and
 * applying needs a result for each movement.
 */
#include "PrestadorMovimentoFixture.h"

#include "EMVException.h"
#include "TGerarXMLRPS.h"
#include "remessa/TRemessaAplicacao.h"
#include "remessa/TRemessaHistorico.h"
#include "remessa/TSituacaoANS.h"

#include <QTemporaryDir>

#include <functional>

// A filing from its generation to the register: status steps, their
// refusals, the result of each movement and the register brought to what the
// regulator accepted.
namespace {

// Used for the providers and the movements alike, since the municipality is part of the key by
// which a provider is looked up.
constexpr int SaoPaulo = 3550308;

// The six movements cover inclusion (1 and 2), alteration (3), exclusion (4), linking (5) and
// alteration of the key itself (6). Movement 2 is the one the tests refuse.
class RemessaTest : public PrestadorMovimentoFixture
{
protected:
    void SetUp() override
    {
        PrestadorMovimentoFixture::SetUp();
        const QString op = QString::fromLatin1(Operadora);
        InserirPlano(10, op, QStringLiteral("RPS"), QStringLiteral("100000001"));
        InserirPlano(11, op, QStringLiteral("SCPA"), QStringLiteral("P-2"));
        InserirPrestador(1, op, QStringLiteral("11111111111"), QString(), SaoPaulo); // altered
        InserirPrestador(2, op, QStringLiteral("22222222222"), QString(), SaoPaulo); // excluded
        InserirPrestador(3, op, QStringLiteral("33333333333"), QString(), SaoPaulo); // linked
        InserirPrestador(4, op, QStringLiteral("44444444444"), QString(), SaoPaulo); // key changed
        // Movement 3 carries no DispServico_ID, so this value must still be there once the
        // alteration has been applied.
        Sql().Exec("update Prestador set DispServico_ID = 'T' where Prestador_ID = 1");

        Movimento(1, "I", "55555555555", "NOVO UM");
        Movimento(2, "I", "66666666666", "NOVO RECUSADO");
        // No Prestador_ID is given, so the provider to alter has to be found by its CNPJ/CPF.
        Movimento(3, "A", "11111111111", "NOVA RAZAO");
        // This movement does point at its provider, which lets a test check that the reference is
        // cleared and the movement kept when provider 2 is deleted.
        Movimento(4, "E", "22222222222", QString(), 2);
        Movimento(5, "V", "33333333333");
        Movimento(6, "A", "44444444444", QString(), 4);
        // For a change of key, the "Atual" columns hold the key now in the register (44444444444)
        // and CNPJCPF holds the new one (77777777777).
        Sql().Exec("update Movimento set AlteraChaveAtual = 'S', CNPJCPFAtual = '44444444444', "
                   "Municipio_IDAtual = ?, CNPJCPF = '77777777777' where Movimento_ID = 6",
                   {SaoPaulo});
        // Movement 1 asks for plans 10 and 11, movement 2 for plan 10 and movement 5 for plan 11.
        // These rows must exist before the XML is generated, because the filing takes its copy of
        // the movements at that point.
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (1, 10)");
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (1, 11)");
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (2, 10)");
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (5, 11)");

        // A fatal assertion that fails in SetUp keeps the test body from running, so no test works
        // with a missing folder or with filing 0.
        ASSERT_TRUE(FPasta.isValid());
        TGerarXMLRPS gerador(op, 1);
        gerador.SetPasta(FPasta.path());
        gerador.GerarArquivoXML();
        FRemessa = gerador.Remessa_ID();
        ASSERT_GT(FRemessa, 0);
    }

    // An empty name and provider 0 are stored as null, meaning "not carried by this movement".
    // Movement(5, "V", ...) thus has neither name nor provider.
    void Movimento(int id, const char *tipo, const QString &cnpjcpf, const QString &razao = QString(),
                   int prestador = 0)
    {
        Sql().Exec("insert into Movimento (Movimento_ID, TipoMovimento_ID, OperadoraCompetencia_ID, CNPJCPF, "
                   "Municipio_ID, RazaoSocial, Prestador_ID, Efetivado, IsencaoOnus) values (?, ?, 1, ?, ?, ?, ?, "
                   "'N', 'N')",
                   {id, QString::fromLatin1(tipo), cnpjcpf, SaoPaulo, razao.isEmpty() ? QVariant() : QVariant(razao),
                    prestador ? QVariant(prestador) : QVariant()});
    }

    // The copy of movement `id` in the filing.
    int Arquivado(int movimentoId) const
    {
        // MarcarMovimento takes this id of the copy, not Movimento_ID. One filing per database
        // means one copy per movement.
        return Sql()
            .Scalar("select REMESSAMOVIMENTO_ID from REMESSAMOVIMENTO where MOVIMENTO_ID = ?", {movimentoId})
            .toInt();
    }

    // The register as "CNPJ/CPF razão [plans]" lines, sorted.
    QStringList Cadastro() const
    {
        QStringList linhas;
        // A null DispServico_ID is shown as "-", and a provider without links gives an empty list,
        // as in "77777777777 PRESTADOR DE TESTE - []". The inner query sorts the plans so that
        // they are listed in a fixed order.
        for (const auto &row : Sql().Rows(
                 "select p.CNPJCPF, p.RazaoSocial, coalesce(p.DispServico_ID, '-'), (select list(v.Plano_ID, ',') "
                 "from (select Plano_ID from PrestadorVinculo where Prestador_ID = p.Prestador_ID order by "
                 "Plano_ID) v) from Prestador p"))
            linhas.append(QStringLiteral("%1 %2 %3 [%4]")
                              .arg(row[0].toString().trimmed(), row[1].toString(), row[2].toString(), row[3].toString()));
        // The query has no order of its own, so the sort is what makes two snapshots comparable.
        linhas.sort();
        return linhas;
    }

    // A step that must be refused with a message naming `trecho`, changing nothing.
    void Recusado(const std::function<void()> &passo, const char *trecho)
    {
        // Many refusals are checked in a row from one test; the trace tells which of them failed.
        SCOPED_TRACE(trecho);
        const QStringList cadastro = Cadastro();
        // Besides the filing's own columns, the snapshot holds the number of history rows and the
        // joined results of its movements, so a step that writes to either table before being
        // refused is noticed. No filter is needed with a single filing.
        const auto antes = Sql().Rows("select SITUACAO, DTENVIO, PROTOCOLO, DTPROCESSAMENTO, DTAPLICACAO, (select "
                                      "count(*) from REMESSASITUACAO), (select list(coalesce(SITUACAO, '-'), '') from "
                                      "REMESSAMOVIMENTO) from REMESSA");
        try {
            passo();
            // Records the failure without leaving the function, so the state is still compared
            // below when the step went through.
            ADD_FAILURE() << "the step was not refused";
        } catch (const EMVException &erro) {
            // The expected text comes from accented literals, hence the conversion from UTF-8. An
            // exception of another type is not caught here and fails the test.
            EXPECT_TRUE(erro.message().contains(QString::fromUtf8(trecho))) << erro.message().toStdString();
        }
        EXPECT_EQ(Sql().Rows("select SITUACAO, DTENVIO, PROTOCOLO, DTPROCESSAMENTO, DTAPLICACAO, (select count(*) "
                             "from REMESSASITUACAO), (select list(coalesce(SITUACAO, '-'), '') from "
                             "REMESSAMOVIMENTO) from REMESSA"),
                  antes);
        EXPECT_EQ(Cadastro(), cadastro);
    }

    // The generated file goes here; the folder is removed with the fixture.
    QTemporaryDir FPasta;
    int FRemessa = 0;
};

} // namespace

// The filing starts as generated ("G"), and each group of refusals tries what its current status
// does not allow.
TEST_F(RemessaTest, StatusStepsFollowEachOtherAndAnythingElseIsRefusedChangingNothing)
{
    const TRemessaHistorico historico;
    const TRemessaAplicacao aplicacao;
    const QDate hoje = QDate::currentDate();
    Recusado([&] { historico.MarcarProcessada(FRemessa, hoje, true); }, "só uma remessa Enviada");
    // A protocol made of spaces counts as missing.
    Recusado([&] { historico.MarcarEnviada(FRemessa, hoje, QStringLiteral("  ")); }, "Informe o número do protocolo");
    // SetUp has just generated the filing, so a date 400 days back lies before its generation.
    Recusado([&] { historico.MarcarEnviada(FRemessa, hoje.addDays(-400), QStringLiteral("123")); },
             "não pode ser anterior à geração");
    Recusado([&] { aplicacao.Aplicar(FRemessa); }, "só uma remessa Processada");
    // SetUp creates one filing, so the next id belongs to none.
    Recusado([&] { historico.MarcarEnviada(FRemessa + 1, hoje, QStringLiteral("1")); }, "não encontrada");

    historico.MarcarEnviada(FRemessa, hoje, QStringLiteral("20240001234"));
    Recusado([&] { historico.MarcarEnviada(FRemessa, hoje, QStringLiteral("9")); }, "já está Enviada");
    Recusado([&] { historico.MarcarMovimento(FRemessa, Arquivado(1), true, QString()); }, "numa remessa Processada");

    // With false, the movements are left without a result, which is why the next step still counts
    // all six as pending.
    historico.MarcarProcessada(FRemessa, hoje, false);
    Recusado([&] { aplicacao.Aplicar(FRemessa); }, "6 movimento(s) sem resultado");
    Recusado([&] { historico.MarcarMovimento(FRemessa, Arquivado(2), false, QStringLiteral(" ")); },
             "Informe o motivo da recusa");
    // The id must be that of a copy within this filing; an unknown one is refused.
    Recusado([&] { historico.MarcarMovimento(FRemessa, 999999, true, QString()); }, "não pertence à remessa");

    historico.MarcarMovimento(FRemessa, Arquivado(2), false, QStringLiteral("CNES inexistente na base do CNES"));
    // Fills in only the movements that have no result yet. The refusal of movement 2 stands, which
    // gives 5 accepted and 1 refused.
    historico.AceitarPendentes(FRemessa);

    const TRemessaDetalhe detalhe = historico.Detalhe(FRemessa);
    // Recording results adds rows to the history but leaves the filing itself at "P".
    EXPECT_EQ(detalhe.Resumo.Situacao, QStringLiteral("P"));
    EXPECT_EQ(detalhe.Resumo.Protocolo, QStringLiteral("20240001234"));
    EXPECT_EQ(detalhe.Resumo.Aceitos, 5);
    EXPECT_EQ(detalhe.Resumo.Recusados, 1);
    QStringList passos;
    for (const auto &h : detalhe.Historico)
        passos.append(h.Situacao);
    EXPECT_EQ(passos.join(QString()), QStringLiteral("GEPPP")); // generated, sent, processed, refusal, accepted
    for (const auto &h : detalhe.Historico)
        EXPECT_TRUE(h.Data.isValid());
}

// Compares three things: the register before, the changes announced by the preview and the
// register after applying.
TEST_F(RemessaTest, ApplyingBringsTheRegisterToTheAcceptedMovementsOnceAndThePreviewChangesNothing)
{
    const TRemessaHistorico historico;
    historico.MarcarEnviada(FRemessa, QDate::currentDate(), QStringLiteral("P-1"));
    // With true, the movements are marked as accepted in the same step, so only the exception
    // needs marking afterwards.
    historico.MarcarProcessada(FRemessa, QDate::currentDate(), true);
    // The regulator refused one inclusion after all: changed before applying.
    historico.MarcarMovimento(FRemessa, Arquivado(2), false, QStringLiteral("Prestador já informado"));

    const QStringList antes = Cadastro();
    const TRemessaAplicacao aplicacao;
    const auto previa = aplicacao.Previa(FRemessa);
    EXPECT_EQ(Cadastro(), antes);
    // Fatal on a wrong size, because the entries are read by index below.
    ASSERT_EQ(previa.size(), 5); // the refused movement has no change
    QStringList tipos;
    for (const auto &a : previa)
        tipos.append(a.TipoMovimento_ID);
    // The changes are grouped by type and do not follow the movement ids: the entries are
    // movements 1, 3, 6, 4 and 5, while id order would give I, A, E, V, A.
    EXPECT_EQ(tipos.join(QString()), QStringLiteral("IAAEV"));
    EXPECT_TRUE(previa[0].Mudancas.contains(QStringLiteral("Incluir o prestador no cadastro.")));
    EXPECT_TRUE(previa[1].Mudancas.contains(QStringLiteral("Razão Social: \"PRESTADOR DE TESTE\" → \"NOVA RAZAO\"")))
        << previa[1].Mudancas.join('|').toStdString();
    // Entry 2 is movement 6, whose change shows the old key and the new one.
    EXPECT_TRUE(previa[2].Mudancas.contains(QStringLiteral("CNPJ/CPF: \"44444444444\" → \"77777777777\"")))
        << previa[2].Mudancas.join('|').toStdString();

    const auto aplicadas = aplicacao.Aplicar(FRemessa);
    EXPECT_EQ(aplicadas.size(), previa.size());
    // What was announced must be what was done, entry by entry.
    for (qsizetype i = 0; i < previa.size(); ++i)
        EXPECT_EQ(aplicadas[i].Mudancas, previa[i].Mudancas);
    // Accepted inclusion with its links; the refused one absent; the
    // alteration changed only what it carried; the excluded provider gone,
    // the movement made from it kept; the linking added; the key changed.
    const QStringList esperado{QStringLiteral("11111111111 NOVA RAZAO T []"),
                               QStringLiteral("33333333333 PRESTADOR DE TESTE - [11]"),
                               QStringLiteral("55555555555 NOVO UM - [10,11]"),
                               QStringLiteral("77777777777 PRESTADOR DE TESTE - []")};
    // Four providers, less the excluded one and plus the included one, leave four lines. Movement
    // 6 carried no name, so its provider keeps the former one.
    EXPECT_EQ(Cadastro(), esperado);
    EXPECT_EQ(Sql().Scalar("select count(*) from Movimento where Movimento_ID = 4 and Prestador_ID is null").toInt(), 1);

    const QStringList depois = Cadastro();
    // Once applied, the filing is closed: it can be neither applied again, nor previewed, nor
    // given other results.
    Recusado([&] { aplicacao.Aplicar(FRemessa); }, "já foi aplicada ao cadastro de prestadores");
    Recusado([&] { aplicacao.Previa(FRemessa); }, "já foi aplicada");
    Recusado([&] { historico.MarcarMovimento(FRemessa, Arquivado(2), true, QString()); }, "já foi aplicada");
    EXPECT_EQ(Cadastro(), depois);
}

TEST_F(RemessaTest, EachProviderAndPlanShowsItsSituationWithTheRegulatorAsTheFilingMoves)
{
    const QString op = QString::fromLatin1(Operadora);
    const TSituacaoANS situacao;
    // The provider is identified by operator, CNPJ/CPF, CNES and municipality; the CNES is empty,
    // as in the rows of SetUp.
    const auto resumo = [&](const char *cnpjcpf) {
        return situacao.Prestador(op, QString::fromLatin1(cnpjcpf), QString(), SaoPaulo).Resumo;
    };
    // Puts the SQL expression meant for lists into a query on Prestador, to check it against the
    // result of the object. It adds the competence, as in "Gerado (2024/01)".
    const auto lista = [&](const char *cnpjcpf) {
        return Sql()
            .Scalar(QStringLiteral("select %1 from Prestador p where p.CNPJCPF = ?").arg(TSituacaoANS::ExpressaoLista()),
                    {QString::fromLatin1(cnpjcpf)})
            .toString();
    };
    EXPECT_EQ(resumo("99999999999"), QStringLiteral("Não enviado"));
    EXPECT_EQ(resumo("11111111111"), QStringLiteral("Gerado"));
    EXPECT_EQ(lista("11111111111"), QStringLiteral("Gerado (2024/01)"));

    const TRemessaHistorico historico;
    historico.MarcarEnviada(FRemessa, QDate::currentDate(), QStringLiteral("P-1"));
    EXPECT_EQ(resumo("11111111111"), QStringLiteral("Aguardando resultado"));
    historico.MarcarProcessada(FRemessa, QDate::currentDate(), false);
    historico.MarcarMovimento(FRemessa, Arquivado(2), false, QStringLiteral("CNES inexistente"));
    historico.AceitarPendentes(FRemessa);

    // This provider was never added to the register. Its situation comes from the refused movement
    // in the filing, found by the provider's key.
    const auto recusado = situacao.Prestador(op, QStringLiteral("66666666666"), QString(), SaoPaulo);
    EXPECT_EQ(recusado.Resumo, QStringLiteral("Recusado"));
    // Competence 202401 is shown as 2024/01 and batch 1 with two digits, followed by the reason
    // for the refusal.
    EXPECT_TRUE(recusado.Texto.contains(QStringLiteral("2024/01, lote 01")) &&
                recusado.Texto.contains(QStringLiteral("CNES inexistente")))
        << recusado.Texto.toStdString();
    // Accepted is the regulator's result and does not wait for the register: Aplicar is not called
    // in this test.
    EXPECT_EQ(resumo("11111111111"), QStringLiteral("Aceito"));
    EXPECT_EQ(lista("11111111111"), QStringLiteral("Aceito (2024/01)"));
    EXPECT_EQ(lista("99999999999"), QString()); // no such provider: no row

    // Per plan: the linking carried plan P-2 only.
    const auto planos = situacao.Planos(op, QStringLiteral("33333333333"), QString(), SaoPaulo,
                                        {{QStringLiteral("SCPA"), QStringLiteral("P-2")},
                                         {QStringLiteral("RPS"), QStringLiteral("100000001")}});
    // The results come back in the order of the plans asked for. Plan 100000001 was filed for
    // another provider by movement 1, which does not count for this one.
    ASSERT_EQ(planos.size(), 2);
    EXPECT_EQ(planos[0].second.Resumo, QStringLiteral("Aceito"));
    EXPECT_EQ(planos[1].second.Resumo, QStringLiteral("Não enviado"));
}
