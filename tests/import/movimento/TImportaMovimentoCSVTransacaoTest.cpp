// The import is one unit: the deletion asked by ExcluirDados, the rules and
// the storing. Refused, cancelled or failing, it leaves the movements of
// every competence exactly as they were; accepted, it stores every movement
// and link of the file.
#include "TImportaMovimentoCSVFixture.h"

#include "EMVException.h"
#include "movimento/TImportaMovimentoCSV.h"

namespace {

using F = TImportaMovimentoCSVFixture;

// Every test runs twice, with and without the request to delete the existing movements. A refused
// import must behave the same in both.
class TImportaMovimentoCSVTransacaoTest : public F, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        F::SetUp();
        // What the user already has: two movements of the current competence
        // (one linked to a plan) and one of another competence.
        InserirMovimento(500, Competencia, QStringLiteral("E"), Cnpj(20), PlanoRPS1);
        // This row and the one before it each have a link. They are the 2 movements and 2 links
        // that ContinuacaoSomaAoQueHavia adds to those of the file.
        InserirMovimento(501, Competencia, QStringLiteral("V"), Cnpj(21), PlanoSCPA);
        InserirMovimento(900, OutraCompetencia, QStringLiteral("E"), Cnpj(22));
        // Has to stay after the inserts, since the tests compare the final contents with this
        // copy.
        FAntes = Conteudo();
    }

    // n valid lines: inclusions, exclusions and linkings in turn.
    QString ArquivoValido(int n)
    {
        QStringList linhas;
        for (int k = 0; k < n; ++k) {
            // Numbers from 100 up give each line its own provider and stay clear of 20 to 22 used
            // above, so no line is a duplicate even when the old movements are kept.
            const QString cnpj = Cnpj(100 + k);
            // The remainder of k by 3 picks the kind. For n = 7, k = 0, 3 and 6 are inclusions, 1
            // and 4 exclusions, 2 and 5 linkings: 7 movements and 2 links.
            linhas << (k % 3 == 0   ? LinhaInclusao(cnpj)
                           : k % 3 == 1 ? LinhaExclusao(cnpj)
                                        : LinhaVinculacao(cnpj, QStringLiteral("RPS"), QStringLiteral("100000003")));
        }
        return Arquivo(linhas);
    }

    bool ExcluirDados() const { return GetParam(); }

    QList<QVariantList> FAntes;
};

TEST_P(TImportaMovimentoCSVTransacaoTest, RecusadoNaoMexeEmNada)
{
    TImportaMovimentoCSV importa;
    importa.SetExcluirDados(ExcluirDados());
    // The third line has municipality "1": a number, so it passes the column check, but not a
    // known one, so the movement rules refuse it. The two good lines before it must not be stored
    // either.
    EXPECT_FALSE(importa.ImportarArquivo(
        Arquivo({ LinhaInclusao(Cnpj(3)), LinhaExclusao(Cnpj(4)), Campo(LinhaExclusao(Cnpj(5)), 4, "1") })));
    EXPECT_EQ(Textos(importa), QStringList { "Linha 3: Código Município inválido. Informado: 1" });
    EXPECT_EQ(Conteudo(), FAntes);
}

TEST_P(TImportaMovimentoCSVTransacaoTest, CanceladoNaLeituraNaoMexeEmNada)
{
    // Declared before the importer, so it is destroyed after it and the importer never holds a
    // dangling observer.
    TImportaMovimentoCSVObservador observador(2, QStringLiteral("Importando Movimento"));
    TImportaMovimentoCSV importa;
    importa.AddObserver(&observador);
    importa.SetExcluirDados(ExcluirDados());
    EXPECT_FALSE(importa.ImportarArquivo(ArquivoValido(450)));
    EXPECT_TRUE(importa.Cancelado());
    EXPECT_TRUE(importa.ArquivoAberto());
    // A cancellation is told by Cancelado() and a false result, and adds nothing to the error
    // list.
    EXPECT_FALSE(importa.Erros().HasError());
    // Only the reading text was seen, so the import stopped before the storing step announced
    // itself.
    EXPECT_EQ(observador.FTextos, QStringList { "Importando Movimento" });
    EXPECT_EQ(Conteudo(), FAntes);
}

TEST_P(TImportaMovimentoCSVTransacaoTest, CanceladoNaGravacaoNaoMexeEmNada)
{
    TImportaMovimentoCSVObservador observador(2, QStringLiteral("Salvando Movimento"));
    TImportaMovimentoCSV importa;
    importa.AddObserver(&observador);
    importa.SetExcluirDados(ExcluirDados());
    EXPECT_FALSE(importa.ImportarArquivo(ArquivoValido(450)));
    EXPECT_TRUE(importa.Cancelado());
    // Proves that the cancellation fell in the storing step. Without this check the test could
    // pass by stopping during the reading.
    EXPECT_TRUE(observador.FTextos.contains(QStringLiteral("Salvando Movimento")));
    EXPECT_EQ(Conteudo(), FAntes);
}

TEST_P(TImportaMovimentoCSVTransacaoTest, CanceladoAntesDeComecarNaoMexeEmNada)
{
    TImportaMovimentoCSV importa;
    // Comes before ImportarArquivo on purpose: starting the import must not clear a request
    // already made.
    importa.RequestCancel();
    importa.SetExcluirDados(ExcluirDados());
    EXPECT_FALSE(importa.ImportarArquivo(ArquivoValido(3)));
    EXPECT_TRUE(importa.Cancelado());
    EXPECT_EQ(Conteudo(), FAntes);
}

TEST_P(TImportaMovimentoCSVTransacaoTest, FalhaDoBancoNaGravacaoDosVinculosNaoMexeEmNada)
{
    // The engine refuses the links to plan 3, after every movement of the
    // file was written in the same transaction.
    Sql().Exec(QStringLiteral("create exception E_TESTE_VINCULO 'vinculo recusado no teste'"));
    // The linkings of ArquivoValido all use the plan code 100000003. The condition on Plano_ID
    // lets the movements and other links through, so the failure comes late in the transaction.
    Sql().Exec(QStringLiteral("create trigger T_TESTE_VINCULO for MovimentoVinculo before insert as begin "
                              "if (new.Plano_ID = 3) then exception E_TESTE_VINCULO; end"));

    TImportaMovimentoCSV importa;
    importa.SetExcluirDados(ExcluirDados());
    try {
        // 30 lines hold 10 linkings (k = 2, 5, up to 29), so the trigger is certain to be reached.
        importa.ImportarArquivo(ArquivoValido(30));
        // Reached only when nothing was thrown. A database failure has to arrive as an exception
        // and not as a line in the error list.
        ADD_FAILURE() << "a falha do banco não chegou a quem importou";
    } catch (const EMVException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("vinculo recusado no teste"))) << e.what();
    }
    EXPECT_EQ(Conteudo(), FAntes);
}

TEST_P(TImportaMovimentoCSVTransacaoTest, AceitoGravaTudoESubstituiSoQuandoPedido)
{
    TImportaMovimentoCSV importa;
    importa.SetExcluirDados(ExcluirDados());
    // The file brings back the provider of movement 500: a duplicate unless
    // the competence is replaced.
    const QStringList linhas { LinhaInclusao(Cnpj(3)), LinhaVinculacao(Cnpj(4)),
                               LinhaVinculacao(Cnpj(4), QStringLiteral("SCPA"), QStringLiteral("P01")),
                               Campo(LinhaExclusao(Cnpj(20)), 3, QStringLiteral("7654321")) };
    // Four lines but three movements: the two linkings of Cnpj(4) share a key and become one
    // movement with two links.
    const bool importou = importa.ImportarArquivo(Arquivo(linhas));

    if (!ExcluirDados()) {
        EXPECT_FALSE(importou);
        EXPECT_EQ(Textos(importa),
                  QStringList { "Linha 4: Já existe um movimento cadastrado para esse prestador" });
        EXPECT_EQ(Conteudo(), FAntes);
        return;
    }
    ASSERT_TRUE(importou) << Textos(importa).join('\n').toStdString();
    EXPECT_EQ(importa.QuantidadeImportada(), 3);
    // Keys follow the order of the file: 901 for the inclusion, 902 for the two linkings, 903 for
    // the exclusion.
    EXPECT_EQ(importa.QuantidadeVinculos(), 2);
    // Keys above the highest of the whole table (900, another competence).
    EXPECT_EQ(Sql().Rows(QStringLiteral("select Movimento_ID, TipoMovimento_ID, CNPJCPF from Movimento "
                                        "where OperadoraCompetencia_ID = ? order by Movimento_ID"),
                         { Competencia }),
              (QList<QVariantList> { { 901, "I", Cnpj(3) }, { 902, "V", Cnpj(4) }, { 903, "E", Cnpj(20) } }));
    // Has no filter by competence, so it also proves that the links of movements 500 and 501 went
    // away with them.
    EXPECT_EQ(Sql().Rows(QStringLiteral("select Movimento_ID, Plano_ID from MovimentoVinculo "
                                        "order by MovimentoVinculo_ID")),
              (QList<QVariantList> { { 902, PlanoRPS1 }, { 902, PlanoSCPA } }));
    EXPECT_EQ(Movimentos(OutraCompetencia), 1);
}

TEST_P(TImportaMovimentoCSVTransacaoTest, ContinuacaoSomaAoQueHavia)
{
    TImportaMovimentoCSV importa;
    importa.SetExcluirDados(ExcluirDados());
    ASSERT_TRUE(importa.ImportarArquivo(ArquivoValido(7))) << Textos(importa).join('\n').toStdString();
    EXPECT_EQ(importa.QuantidadeImportada(), 7);
    // 2 existing movements plus 7 of the file when continuing, and only the 7 when replacing. The
    // links follow the same sum, 2 + 2 against 2.
    EXPECT_EQ(Movimentos(), ExcluirDados() ? 7 : 9);
    EXPECT_EQ(Vinculos(), ExcluirDados() ? 2 : 4);
    EXPECT_EQ(Movimentos(OutraCompetencia), 1);
}

INSTANTIATE_TEST_SUITE_P(Transacao, TImportaMovimentoCSVTransacaoTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Substituindo" : "Continuando"; });

} // namespace
