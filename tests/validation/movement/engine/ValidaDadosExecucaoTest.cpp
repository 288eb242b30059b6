/*
 * Exercises whole validation runs: stopping them, breaking them, limiting them to one competence
 * and writing their report as JSON. The first tests drive TValidaDados directly, with an observer
 * that asks for a stop, a cancel request or a data source that throws, and then read its flags,
 * counters and rows. The others go through TValidaDadosRelatorio::Validar, which returns the
 * outcome as one value. A cancelled run ends without rows, whereas a failed one keeps those
 * already found.
 */
#include "IObserver.h"
#include "ValidaDadosFixture.h"
#include "engine/TValidaDados.h"
#include "engine/TValidaDadosCarga.h"
#include "engine/TValidaDadosRelatorio.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace
{

// Asks to stop once the run has reached a position.
class TObservadorQueCancela : public IObserver
{
public:
    explicit TObservadorQueCancela(int posicao)
        : FPosicao(posicao)
    {
    }
    void Update(const TSubject &subject) override
    {
        FMaximo = subject.SubjectInfo().Max;
        FUltima = subject.SubjectInfo().Position;
        ++FChamadas;
    }
    // FUltima starts at -1 and changes only in Update, so with FPosicao 4 the answer stays false
    // until position 4 is reported. A limit above the number of movements, such as 1000 for 10,
    // never cancels.
    bool UserCanceled() const override { return FUltima >= FPosicao; }

    int FPosicao;
    int FMaximo = -1;
    int FUltima = -1;
    int FChamadas = 0;
};

// The data of a run, failing when the movements of a given key are asked
// for their plans.
class TFonteQueFalha : public IValidaDadosFonte
{
public:
    // Keeps a reference, so the wrapped source must outlive this object. Calls other than Vinculos
    // for the chosen key are passed on, which lets the run proceed normally up to that movement.
    TFonteQueFalha(IValidaDadosFonte &fonte, int falharEm)
        : FFonte(fonte)
        , FFalharEm(falharEm)
    {
    }
    int OperadoraCompetencia_ID() const override { return FFonte.OperadoraCompetencia_ID(); }
    QString Competencia() const override { return FFonte.Competencia(); }
    bool MarcouIsencaoOnus(const QString &tipo) const override
    {
        return FFonte.MarcouIsencaoOnus(tipo);
    }
    int TotalMovimentos() const override { return FFonte.TotalMovimentos(); }
    bool ProximoMovimento(Tmovimento &movimento) override { return FFonte.ProximoMovimento(movimento); }
    QList<int> Vinculos(int Movimento_ID) const override
    {
        // The text thrown here is expected again at the end of MensagemErro.
        if (Movimento_ID == FFalharEm)
            throw std::runtime_error("leitura interrompida");
        return FFonte.Vinculos(Movimento_ID);
    }
    TPlanoModel Plano(int Plano_ID) const override { return FFonte.Plano(Plano_ID); }
    bool CNESDisponivel() const override { return FFonte.CNESDisponivel(); }
    std::optional<TValidaDadosCNESEntrada> BuscarCNES(const QString &CNES) const override
    {
        return FFonte.BuscarCNES(CNES);
    }
    QStringList CNESDoCNPJMunicipio(const QString &CNPJ, int Municipio_ID) const override
    {
        return FFonte.CNESDoCNPJMunicipio(CNPJ, Municipio_ID);
    }

private:
    IValidaDadosFonte &FFonte;
    int FFalharEm;
};

class ValidaDadosExecucaoTest : public ValidaDadosFixture
{
protected:
    // Ten linkings without plans: one error each.
    void InserirVinculacoesSemPlano()
    {
        // The id varies both the CNPJ and the CNES (1000001 to 1000010), so no two movements share
        // a triple and the duplicate rule adds nothing to the count.
        for (int id = 1; id <= 10; ++id)
            InserirMovimento(Movimento(id, QStringLiteral("V"), CNPJ(id),
                QStringLiteral("10000%1").arg(id, 2, 10, QLatin1Char('0'))));
    }
};

} // namespace

TEST_F(ValidaDadosExecucaoTest, CancelarDeixaListaVaziaEContadoresZerados)
{
    InserirVinculacoesSemPlano();
    TObservadorQueCancela observador(4);
    TValidaDados validacao(Competencia, CNES());
    validacao.AddObserver(&observador);
    validacao.Validar();

    EXPECT_TRUE(validacao.Cancelado());
    EXPECT_FALSE(validacao.OcorreuErro());
    // No partial result is left, although each of these movements would yield an error and a
    // warning in a full run.
    EXPECT_TRUE(validacao.Dataset().isEmpty());
    EXPECT_EQ(validacao.GetErrorsCount(), 0);
    EXPECT_EQ(validacao.GetAlertsCount(), 0);
    EXPECT_EQ(observador.FMaximo, 10);
    // The stop is obeyed at once: no position after 4 is notified.
    EXPECT_EQ(observador.FUltima, 4);

    // Without the cancel the same run finds every problem.
    TValidaDados completa(Competencia, CNES());
    TObservadorQueCancela nunca(1000);
    completa.AddObserver(&nunca);
    completa.Validar();
    EXPECT_FALSE(completa.Cancelado());
    EXPECT_EQ(completa.GetErrorsCount(), 10);
    EXPECT_EQ(completa.GetAlertsCount(), 10); // none of the CNES codes is in the register
    EXPECT_EQ(nunca.FUltima, 10);
}

TEST_F(ValidaDadosExecucaoTest, PedidoDeCancelamentoDeOutraThread)
{
    InserirVinculacoesSemPlano();
    TValidaDados validacao(Competencia, CNES());
    // The request comes before Validar, so the run has to honour one already pending instead of
    // clearing it at its start.
    validacao.RequestCancel();
    validacao.Validar();
    EXPECT_TRUE(validacao.Cancelado());
    EXPECT_TRUE(validacao.Dataset().isEmpty());
}

TEST_F(ValidaDadosExecucaoTest, FalhaInesperadaMantemAsLinhasAchadas)
{
    InserirVinculacoesSemPlano();
    // The invalid database leaves out the register check, so each movement gives its missing-plans
    // error and no warning, and the row count equals the error count.
    TValidaDadosCarga carga(Competencia, QSqlDatabase());
    carga.Carregar();
    TFonteQueFalha fonte(carga, 4);
    TValidaDados validacao(fonte);
    validacao.Validar();

    EXPECT_TRUE(validacao.OcorreuErro());
    EXPECT_FALSE(validacao.Cancelado());
    // Movements 1 to 3 were judged before the links of movement 4 were asked for, and their one
    // error each remains.
    EXPECT_EQ(validacao.GetErrorsCount(), 3);
    EXPECT_EQ(validacao.Dataset().size(), 3);
    EXPECT_EQ(validacao.MensagemErro(),
        QStringLiteral("Ocorreu um erro inesperado durante o processo de Validação.\r\n\r\n"
                       "leitura interrompida"));
}

TEST_F(ValidaDadosExecucaoTest, CompetenciaInexistente)
{
    // SetUp creates only competence 1, so 99 has no row. The failure comes back inside the report,
    // not as an exception.
    const auto relatorio = TValidaDadosRelatorio::Validar(99, CNES());
    EXPECT_TRUE(relatorio.OcorreuErro);
    EXPECT_FALSE(relatorio.PodeGerar());
    EXPECT_EQ(relatorio.MensagemErro,
        QStringLiteral("Ocorreu um erro inesperado durante o processo de Validação.\r\n\r\n"
                       "A competência informada não existe: 99"));
}

TEST_F(ValidaDadosExecucaoTest, SoAsMovimentacoesDaCompetencia)
{
    InserirCompetencia(2, QStringLiteral("201308"));
    Tmovimento outra = Movimento(1, QStringLiteral("V"));
    // Movimento fills in competence 1, so the key is replaced before the insert.
    outra.SetOperadoraCompetencia_ID(2);
    InserirMovimento(outra);
    // The same triple in another competence is no duplicate.
    InserirMovimento(Movimento(2, QStringLiteral("E")));
    const auto relatorio = TValidaDadosRelatorio::Validar(Competencia, QSqlDatabase());
    // Only movement 2 is counted. As an exclusion it needs no plans, and without a register no
    // warning is due, so the empty list shows that no duplicate was reported.
    EXPECT_EQ(relatorio.TotalMovimentos, 1);
    EXPECT_TRUE(relatorio.Linhas.isEmpty());
}

TEST_F(ValidaDadosExecucaoTest, RelatorioEmJSON)
{
    // No plan is linked and the register is empty, which yields one error and one warning for the
    // same movement.
    InserirMovimento(Movimento(7, QStringLiteral("V"), CNPJ(1), QStringLiteral("1234567")));
    const auto relatorio = TValidaDadosRelatorio::Validar(Competencia, CNES());
    const QJsonObject json = relatorio.ToJson();

    EXPECT_EQ(json.value(QStringLiteral("competencia")).toString(), QStringLiteral("201307"));
    EXPECT_EQ(json.value(QStringLiteral("operadoraCompetencia_ID")).toInt(), Competencia);
    EXPECT_EQ(json.value(QStringLiteral("totalMovimentos")).toInt(), 1);
    EXPECT_EQ(json.value(QStringLiteral("erros")).toInt(), 1);
    EXPECT_EQ(json.value(QStringLiteral("avisos")).toInt(), 1);
    EXPECT_FALSE(json.value(QStringLiteral("cancelado")).toBool());
    EXPECT_FALSE(json.value(QStringLiteral("ocorreuErro")).toBool());
    EXPECT_TRUE(json.value(QStringLiteral("cnesVerificado")).toBool());
    EXPECT_FALSE(json.value(QStringLiteral("podeGerar")).toBool());

    const QJsonArray linhas = json.value(QStringLiteral("linhas")).toArray();
    // Asserted, not just expected, because at(0) and at(1) below need both rows.
    ASSERT_EQ(linhas.size(), 2);
    // The register warning precedes the missing-plans error of the same movement.
    const QJsonObject aviso = linhas.at(0).toObject();
    EXPECT_EQ(aviso.value(QStringLiteral("tipoAlerta")).toInt(), 1);
    EXPECT_EQ(aviso.value(QStringLiteral("alerta")).toString(), QStringLiteral("Aviso"));
    EXPECT_EQ(
        aviso.value(QStringLiteral("tipoMovimento")).toString(), QStringLiteral("Vinculação"));
    EXPECT_EQ(aviso.value(QStringLiteral("cnes")).toString(), QStringLiteral("1234567"));
    // CNPJ(1) is 00000001000136 and is written with its punctuation, as 00.000.001/0001-36.
    EXPECT_EQ(aviso.value(QStringLiteral("cnpjcpf")).toString(),
        QStringLiteral("00.000.001/0001-") + CNPJ(1).right(2));
    EXPECT_EQ(aviso.value(QStringLiteral("municipio_ID")).toInt(), SaoPaulo);
    EXPECT_EQ(aviso.value(QStringLiteral("movimento_ID")).toInt(), 7);
    const QJsonObject erro = linhas.at(1).toObject();
    EXPECT_EQ(erro.value(QStringLiteral("alerta")).toString(), QStringLiteral("Erro"));
    EXPECT_EQ(erro.value(QStringLiteral("erro")).toString(),
        QStringLiteral("Falta apontamento das vinculações com os planos"));
    EXPECT_EQ(erro.value(QStringLiteral("descricao")).toString(),
        QStringLiteral("O movimento de vinculação deve conter ao menos uma vinculação com planos"));
}
