// The import checks every line with the movement rules fed by look-ups it
// loads once. Those answers must be the database's: the same records give the
// same verdict and the same alerts with and without them.
#include "TImportaMovimentoCSVFixture.h"

#include "TMVFWDBConnection.h"
#include "movimento/TMovimentoImportacaoConsultas.h"
#include "movimento/TmovimentoBLL.h"
#include "movimento/TmovimentoDAL.h"

#include <QDate>

namespace {

using F = TImportaMovimentoCSVFixture;

// Each test starts with the rows below in the database and with look-ups loaded from them, so the
// two sources can be asked the same question.
class TImportaMovimentoCSVRegrasTest : public F
{
protected:
    void SetUp() override
    {
        F::SetUp();
        // Identifications the duplicate check must find or miss: NULL and
        // empty CNES, trailing blanks, letter case, another competence.
        InserirMovimento(500, Competencia, QStringLiteral("E"), Cnpj(20));
        // Plain SQL, so that a real NULL reaches the column. The table below expects a record with
        // an empty CNES to find this row.
        Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
                   "Municipio_ID) values (501, ?, 'E', ?, NULL, ?)",
                   { Competencia, Cnpj(21), SaoPaulo });
        Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
                   "Municipio_ID) values (502, ?, 'E', NULL, '2345678', ?)",
                   { Competencia, Curitiba });
        // Stored with three trailing blanks. A record with "ab12" must find it and one with "AB12"
        // must not.
        Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
                   "Municipio_ID) values (503, ?, 'E', ?, 'ab12   ', ?)",
                   { Competencia, Cnpj(22), SaoPaulo });
        // Outside the competence loaded below: the same CNPJ must count as new in Competencia and
        // as present in OutraCompetencia.
        InserirMovimento(900, OutraCompetencia, QStringLiteral("E"), Cnpj(23));
        // Loading has to come after the inserts, since the look-ups hold what the tables contained
        // when they were read.
        FConsultas.Carregar(TMVFWDBConnection::GetInstance().GetConnection(), QString::fromLatin1(Operadora));
        FConsultas.CarregarMovimentos(TMVFWDBConnection::GetInstance().GetConnection(), Competencia);
    }

    // Builds a record with the key and the exemption filled in. The tests change single fields of
    // the result to reach the rule they are after.
    static Tmovimento Movimento(const QString &tipo, const QString &cnpjcpf, const QString &cnes, int municipio)
    {
        Tmovimento m;
        m.Clear();
        m.SetOperadoraCompetencia_ID(Competencia);
        m.SetTipoMovimento_ID(tipo);
        m.SetCNPJCPF(cnpjcpf);
        m.SetCNES(cnes);
        m.SetMunicipio_ID(municipio);
        m.SetIsencaoOnus(QStringLiteral("N"));
        // An inclusion also gets its provider and contract data, so that the municipality is the
        // only thing that differs among the three inclusions of the table.
        if (tipo == QLatin1String("I")) {
            m.SetClassificacao_ID("2");
            m.SetRazaoSocial("CLINICA BOA SAUDE LTDA");
            m.SetRelacaoOperadora_ID("C");
            m.SetTipoContratualizacao_ID("D");
            m.SetDtContratualizacao(QDate(2010, 2, 1));
            m.SetDtInicioPrestServico(QDate(2010, 3, 1));
            m.SetDispServico_ID("T");
            m.SetUrgenciaEmergencia("S");
        }
        return m;
    }

    // The rules receive a pointer to this object, so it has to outlive the TmovimentoBLL that uses
    // it. As a fixture member it does, and each test gets a new one.
    TMovimentoImportacaoConsultas FConsultas;
};

TEST_F(TImportaMovimentoCSVRegrasTest, MesmoVereditoEMesmosAlertasQueAsConsultasAoBanco)
{
    // Asks for a change of key, with 1234 as the new municipality. The copy below differs only in
    // having Curitiba there, so the pair tests the look-up of that second municipality alone.
    Tmovimento alteracao = Movimento("A", Cnpj(30), "1234567", 0);
    alteracao.SetAlteraChaveAtual("S");
    alteracao.SetCNPJCPFAtual(Cnpj(31));
    alteracao.SetMunicipio_IDAtual(1234);
    Tmovimento alteracaoBoa = alteracao;
    alteracaoBoa.SetMunicipio_IDAtual(Curitiba);
    // Has the key of row 500 and also its ID, as when a stored movement is checked again. It must
    // not be reported as its own duplicate.
    Tmovimento proprio = Movimento("E", Cnpj(20), "7654321", SaoPaulo);
    proprio.SetMovimento_ID(500);

    const QList<Tmovimento> casos {
        Movimento("I", Cnpj(3), "1234567", SaoPaulo),
        Movimento("I", Cnpj(3), "1234567", 1234567),
        Movimento("I", Cnpj(3), "1234567", 0),
        Movimento("E", Cnpj(20), "7654321", SaoPaulo),        // duplicate of 500
        Movimento("E", Cnpj(20), "7654321 ", SaoPaulo),       // trailing blank: still 500
        Movimento("V", Cnpj(20), "7654321", Curitiba),        // other municipality
        Movimento("E", Cnpj(21), "", SaoPaulo),               // NULL CNES reads as empty: 501
        Movimento("E", "", "2345678", Curitiba),              // NULL CNPJ/CPF: 502
        Movimento("E", Cnpj(22), "ab12", SaoPaulo),           // 503 with trailing blanks
        Movimento("E", Cnpj(22), "AB12", SaoPaulo),           // letter case counts
        Movimento("E", Cnpj(23), "7654321", SaoPaulo),        // only in another competence
        Movimento("V", Cnpj(4), "1234567", 999),              // unknown municipality
        Movimento("E", "", "", 0),
        alteracao,
        alteracaoBoa,
        proprio,                                              // does not find itself
    };
    int duplicados = 0;
    for (const Tmovimento &m : casos) {
        // Both objects are new for each record, so no alert of an earlier record can mix with
        // those compared here.
        TmovimentoBLL banco(Competencia);
        TmovimentoBLL carregado(Competencia);
        // The only difference between the two: banco keeps asking the database and serves as the
        // reference.
        carregado.SetConsultas(&FConsultas);
        const bool valido = banco.IsValid(m);
        // The verdict alone would not be enough, because two different rules could both refuse the
        // record. The alerts are compared as well.
        EXPECT_EQ(carregado.IsValid(m), valido) << m.CNPJCPF().toStdString() << "/" << m.CNES().toStdString();
        EXPECT_EQ(Textos(carregado.GetAlertList()), Textos(banco.GetAlertList()))
            << m.CNPJCPF().toStdString() << "/" << m.CNES().toStdString();
        // A bool added as 0 or 1. It is taken from the reference side, so the total shows that the
        // data really reach the duplicate rule.
        duplicados += Textos(banco.GetAlertList()).contains("Já existe um movimento cadastrado para esse prestador");
    }
    // The table does exercise the duplicate check (500 twice, 501, 502, 503).
    EXPECT_EQ(duplicados, 5);
}

// The loaded movements belong to one competence. A question about another one must not be answered
// from them, or row 900 would be missed.
TEST_F(TImportaMovimentoCSVRegrasTest, OutraCompetenciaPerguntaAoBanco)
{
    EXPECT_EQ(FConsultas.GetIDDuplicado(OutraCompetencia, SaoPaulo, 0, "7654321", Cnpj(23)), 900);
    EXPECT_EQ(FConsultas.GetIDDuplicado(Competencia, SaoPaulo, 0, "7654321", Cnpj(23)), -1);
}

// The first check proves that the row was in the look-ups, so the -1 at the end comes from the
// deletion followed by the second load and not from a search that never matched.
TEST_F(TImportaMovimentoCSVRegrasTest, MovimentosRecarregadosDepoisDaExclusao)
{
    ASSERT_EQ(FConsultas.GetIDDuplicado(Competencia, SaoPaulo, 0, "7654321", Cnpj(20)), 500);
    TmovimentoDAL().ExcluirTodoMovimento(Competencia);
    FConsultas.CarregarMovimentos(TMVFWDBConnection::GetInstance().GetConnection(), Competencia);
    EXPECT_EQ(FConsultas.GetIDDuplicado(Competencia, SaoPaulo, 0, "7654321", Cnpj(20)), -1);
}

} // namespace
