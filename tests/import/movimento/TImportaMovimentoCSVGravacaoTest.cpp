// What an accepted file leaves in the database, column by column, and the
// progress the importer reports on the way.
#include "TImportaMovimentoCSVFixture.h"

#include "TMVFWDBConnection.h"
#include "movimento/TImportaMovimentoCSV.h"
#include "movimento/TMovimentoImportacaoGravacao.h"
#include "movimento/TmovimentoDAL.h"

#include <QDate>

namespace {

using F = TImportaMovimentoCSVFixture;

class TImportaMovimentoCSVGravacaoTest : public F
{
protected:
    // Finds the key through the test connection and loads the row through TmovimentoDAL, so it
    // also exercises the mapping back to the object. A missing row fails the expectation but still
    // returns an empty Tmovimento, which lets the caller's other checks run.
    Tmovimento Gravado(const QString &cnpjcpf) const
    {
        const int id = Sql()
                           .Scalar(QStringLiteral("select Movimento_ID from Movimento where CNPJCPF = ?"), { cnpjcpf })
                           .toInt();
        const auto movimento = TmovimentoDAL().Find(id);
        EXPECT_TRUE(movimento.has_value()) << cnpjcpf.toStdString();
        return movimento.value_or(Tmovimento());
    }
    // Returns the raw column value, so a test can ask whether it is NULL. The column name is put
    // into the text because a placeholder can only stand for a value.
    QVariant Coluna(const QString &coluna, const QString &cnpjcpf) const
    {
        // Column names are the test's own constants.
        return Sql().Scalar(QStringLiteral("select %1 from Movimento where CNPJCPF = ?").arg(coluna), { cnpjcpf });
    }
};

TEST_F(TImportaMovimentoCSVGravacaoTest, InclusaoGuardaCadaCampoDaLinha)
{
    // Most values differ from those of LinhaInclusao, and the second date has no leading zeros:
    // "1/9/2004" must be read day first, as 1 September.
    const QString linha = QStringList { "I", "12345678901234567", "S", Cnpj(3), "2345678", "4106902", "1",
                                        "HOSPITAL BOM JESUS LTDA", "C", "I", "010031", "15/08/2004", "1/9/2004",
                                        "P", "N" }
                              .join(';');
    TImportaMovimentoCSV importa;
    ASSERT_TRUE(importa.ImportarArquivo(Arquivo({ linha }))) << Textos(importa).join('\n').toStdString();

    const Tmovimento m = Gravado(Cnpj(3));
    EXPECT_EQ(m.OperadoraCompetencia_ID(), Competencia);
    EXPECT_EQ(m.TipoMovimento_ID(), "I");
    EXPECT_EQ(m.NossoNumero(), "12345678901234567");
    EXPECT_EQ(m.IsencaoOnus(), "S");
    EXPECT_EQ(m.CNES(), "2345678");
    EXPECT_EQ(m.Municipio_ID(), Curitiba);
    EXPECT_EQ(m.Classificacao_ID(), "1");
    EXPECT_EQ(m.RazaoSocial(), "HOSPITAL BOM JESUS LTDA");
    EXPECT_EQ(m.RelacaoOperadora_ID(), "C");
    EXPECT_EQ(m.TipoContratualizacao_ID(), "I");
    EXPECT_EQ(m.RegistroANSIntermediaria(), "010031");
    EXPECT_EQ(m.DtContratualizacao(), QDate(2004, 8, 15));
    EXPECT_EQ(m.DtInicioPrestServico(), QDate(2004, 9, 1));
    EXPECT_EQ(m.DispServico_ID(), "P");
    EXPECT_EQ(m.UrgenciaEmergencia(), "N");
    // Cnpj(3) belongs to no registered provider, and the line says nothing about the other three
    // columns, so all four must be NULL rather than empty or zero.
    EXPECT_TRUE(Coluna("Prestador_ID", Cnpj(3)).isNull());
    EXPECT_TRUE(Coluna("Efetivado", Cnpj(3)).isNull());
    EXPECT_TRUE(Coluna("Protocolo", Cnpj(3)).isNull());
    EXPECT_TRUE(Coluna("DtUltimaAlteracao", Cnpj(3)).isNull());
}

TEST_F(TImportaMovimentoCSVGravacaoTest, AlteracaoGuardaAChaveAtualSoQuandoPedida)
{
    // Field 16 asks for the key change, 17 to 19 carry the current CNPJ, CNES and municipality,
    // and 8 is the new name.
    const QString comChave = Campo(Campo(Campo(Campo(Campo(LinhaAlteracao(Cnpj(3)), 16, "S"), 17, Cnpj(4)), 18,
                                               "7654321"),
                                         19, "4106902"),
                                   8, "NOVO NOME LTDA");
    // Field 17 is filled but the flag in 16 is empty, so the number must be dropped and the flag
    // stored as "N".
    const QString semChave = Campo(Campo(Campo(LinhaAlteracao(Cnpj(5)), 16, ""), 17, Cnpj(6)), 12, "02/01/2012");
    TImportaMovimentoCSV importa;
    ASSERT_TRUE(importa.ImportarArquivo(Arquivo({ comChave, semChave }))) << Textos(importa).join('\n').toStdString();

    const Tmovimento a = Gravado(Cnpj(3));
    EXPECT_EQ(a.AlteraChaveAtual(), "S");
    EXPECT_EQ(a.CNPJCPFAtual(), Cnpj(4));
    EXPECT_EQ(a.CNESAtual(), "7654321");
    EXPECT_EQ(a.Municipio_IDAtual(), Curitiba);
    EXPECT_EQ(a.RazaoSocial(), "NOVO NOME LTDA");
    // Fields left empty in an alteration are stored as NULL, which keeps them distinct from fields
    // given a value.
    EXPECT_TRUE(Coluna("Classificacao_ID", Cnpj(3)).isNull());
    EXPECT_TRUE(Coluna("DtInicioPrestServico", Cnpj(3)).isNull());

    const Tmovimento b = Gravado(Cnpj(5));
    EXPECT_EQ(b.AlteraChaveAtual(), "N");
    EXPECT_EQ(b.CNPJCPFAtual(), "");
    // "02/01/2012" is a valid date in either order, so this comparison proves that the day is read
    // first.
    EXPECT_EQ(b.DtContratualizacao(), QDate(2012, 1, 2));
}

TEST_F(TImportaMovimentoCSVGravacaoTest, PrestadorRegistradoSoDaOperadoraAtual)
{
    // Cnpj(1) is a provider of the current operator, Cnpj(2) of the other one.
    TImportaMovimentoCSV importa;
    ASSERT_TRUE(importa.ImportarArquivo(Arquivo({ LinhaExclusao(Cnpj(1)), LinhaVinculacao(Cnpj(2)),
                                                  LinhaExclusao(Cnpj(1), "1234567", Curitiba) })))
        << Textos(importa).join('\n').toStdString();
    // Just the first line finds provider 10. The second has a number known only to the other
    // operator, and the third has the right CNPJ and CNES but Curitiba instead of São Paulo, so
    // the municipality is part of the match.
    EXPECT_EQ(Linhas(QStringLiteral("select CNPJCPF, Municipio_ID, Prestador_ID from Movimento "
                                    "order by Movimento_ID")),
              (QStringList { Cnpj(1) + "|3550308|10", Cnpj(2) + "|3550308|NULL", Cnpj(1) + "|4106902|NULL" }));
}

TEST_F(TImportaMovimentoCSVGravacaoTest, VinculoRepetidoFicaSoUmComAviso)
{
    TImportaMovimentoCSV importa;
    // The repeated line gives a warning and not an error, so the import as a whole still succeeds.
    ASSERT_TRUE(importa.ImportarArquivo(Arquivo({ LinhaVinculacao(Cnpj(3)), LinhaVinculacao(Cnpj(3)) })));
    EXPECT_EQ(Vinculos(), 1);
    EXPECT_EQ(importa.Erros().GetAlertsCount(), 1);
    EXPECT_EQ(Textos(importa),
              QStringList { "Linha 2: Plano já vinculado a este prestador na linha 1; a linha repetida foi "
                            "desconsiderada." });
}

// Movements can be stored by TmovimentoDAL or by the import's own writer. This test writes one
// object both ways and compares every column except the key, so a column handled by only one of
// them shows up as a difference.
TEST_F(TImportaMovimentoCSVGravacaoTest, GravacaoPreparadaEscreveAMesmaLinhaQueOCadastro)
{
    Tmovimento m;
    m.Clear();
    m.SetOperadoraCompetencia_ID(Competencia);
    m.SetTipoMovimento_ID("A");
    m.SetCNPJCPF(Cnpj(3));
    m.SetCNES("1234567");
    m.SetMunicipio_ID(SaoPaulo);
    m.SetRazaoSocial("NOME NOVO LTDA");
    m.SetNossoNumero("123");
    m.SetIsencaoOnus("N");
    m.SetDtContratualizacao(QDate(2011, 5, 6));
    m.SetUrgenciaEmergencia("S");
    m.SetAlteraChaveAtual("S");
    m.SetCNPJCPFAtual(Cnpj(4));
    m.SetCNESAtual("7654321");
    m.SetMunicipio_IDAtual(Curitiba);
    // Runs once with no provider (0) and once with a real one, since both writers must store the
    // missing provider alike.
    for (int prestador : { 0, PrestadorRegistrado }) {
        m.SetPrestador_ID(prestador);
        m.SetMovimento_ID(1);
        TmovimentoDAL().Insert(m);
        m.SetMovimento_ID(2);
        TMovimentoImportacaoGravacao gravacao(TMVFWDBConnection::GetInstance().GetConnection());
        gravacao.InserirMovimento(m);
        // Concluir() must come before the reading below, as rows may still be waiting in a batch
        // that is not full.
        gravacao.Concluir();

        QList<QVariantList> linhas = Sql().Rows(QStringLiteral("select * from Movimento order by Movimento_ID"));
        ASSERT_EQ(linhas.size(), 2);
        // Drops the first column of select *, so the comparison relies on Movimento_ID being the
        // first column of the table.
        linhas[0].removeFirst(); // the keys differ on purpose
        linhas[1].removeFirst();
        EXPECT_EQ(linhas[0], linhas[1]) << "Prestador_ID " << prestador;
        // Frees keys 1 and 2 for the next round.
        Sql().Exec(QStringLiteral("delete from Movimento"));
    }
}

// Rows travel in batches: whole ones, a last partial one, and the links
// after every movement they refer to; each row keeps its own values.
TEST_F(TImportaMovimentoCSVGravacaoTest, LotesCheiosEParciaisGuardamCadaLinha)
{
    // Two whole batches and three rows more, so that both the full and the partial path are taken
    // whatever the batch size is.
    const int total = TMovimentoImportacaoGravacao::MovimentosPorLote * 2 + 3;
    TMovimentoImportacaoGravacao gravacao(TMVFWDBConnection::GetInstance().GetConnection());
    Tmovimento m;
    for (int id = 1; id <= total; ++id) {
        // The object is reused, so clearing it keeps values of the previous row out of this one.
        m.Clear();
        m.SetMovimento_ID(id);
        m.SetOperadoraCompetencia_ID(Competencia);
        m.SetTipoMovimento_ID("E");
        m.SetCNPJCPF(Cnpj(id));
        m.SetMunicipio_ID(SaoPaulo);
        m.SetRazaoSocial(QStringLiteral("PRESTADOR %1").arg(id));
        gravacao.InserirMovimento(m);
        // Links are handed in between movements, some of them while their movement may still be
        // waiting in a batch. The writer has to hold them back until that movement is stored.
        if (id % 2 == 0)
            gravacao.InserirVinculo(id, PlanoRPS1);
    }
    // Sends what is left over; without it the last three movements would be missing from the
    // counts.
    gravacao.Concluir();
    EXPECT_EQ(Sql().Scalar(QStringLiteral("select count(*) from Movimento")).toInt(), total);
    // The name is rebuilt from the key inside the query, so a row that received the values of a
    // neighbour in its batch is not counted.
    EXPECT_EQ(Sql().Scalar(QStringLiteral("select count(*) from Movimento where RazaoSocial = 'PRESTADOR ' || "
                                          "Movimento_ID and CNPJCPF is not null"))
                  .toInt(),
              total);
    EXPECT_EQ(Sql().Scalar(QStringLiteral("select count(*) from MovimentoVinculo where mod(Movimento_ID, 2) = 0")).toInt(),
              total / 2);
    // Equal to the count of links on even keys above, so no link went to an odd one. The total is
    // odd, and the integer division gives exactly the number of even ids.
    EXPECT_EQ(Sql().Scalar(QStringLiteral("select count(*) from MovimentoVinculo")).toInt(), total / 2);
}

TEST_F(TImportaMovimentoCSVGravacaoTest, ProgressoDaLeituraEDaGravacao)
{
    QStringList linhas;
    // 250 exclusions and one link line give 251 movements and a single link, which puts two
    // reports at multiples of 100 inside both reading and storing.
    for (int k = 0; k < 250; ++k)
        linhas << LinhaExclusao(Cnpj(100 + k));
    linhas << LinhaVinculacao(Cnpj(3));
    // Declared before the importer, so it is destroyed after it and the registered pointer stays
    // valid for the importer's whole life.
    TImportaMovimentoCSVObservador observador;
    TImportaMovimentoCSV importa;
    importa.AddObserver(&observador);
    ASSERT_TRUE(importa.ImportarArquivo(Arquivo(linhas))) << Textos(importa).join('\n').toStdString();

    EXPECT_EQ(observador.FTextos,
              (QStringList { "Importando Movimento", "Salvando Movimento", "Salvando Vínculo" }));
    // Reading runs on a fixed scale of 100, whereas the two storing phases use their row counts.
    EXPECT_EQ(observador.FMaximos, (QList<int> { 100, 251, 1 }));
    // Start, lines 100 and 200, end of reading; start, rows 100 and 200, end
    // of storing; start and end of the links.
    ASSERT_EQ(observador.FPosicoes.size(), 10);
    EXPECT_EQ(observador.FPosicoes.at(0), 0);
    EXPECT_GT(observador.FPosicoes.at(1), 30);
    EXPECT_LT(observador.FPosicoes.at(1), observador.FPosicoes.at(2));
    EXPECT_EQ(observador.FPosicoes.mid(3), (QList<int> { 100, 0, 100, 200, 251, 0, 1 }));
}

} // namespace
