/*
 * Proves that writing and importing are inverse operations for one competence. The test stores
 * seven movements, takes a text snapshot of them, generates the files, imports these one after the
 * other and takes the snapshot again. Both snapshots have to be equal, although the imported rows
 * get new keys. The snapshot therefore leaves out the movement key and sorts its lines, so neither
 * key values nor file order can affect the result.
 */
#include "TImportaMovimentoXMLFixture.h"

#include "TGerarXMLRPS.h"
#include "movimento/TImportaMovimentoXML.h"
#include "movimento/TmovimentoDAL.h"

#include <QDir>
#include <algorithm>

namespace {

// A competence with movements of the four kinds and their plan links is
// written with the RPS writer, emptied by the import of its files and read
// back: every movement and link comes back as it was.
class ImportaMovimentoXMLIdaEVolta : public TImportaMovimentoXMLFixture
{
protected:
    // Clear runs before the setters, so fields a movement does not set keep their cleared value
    // and not leftovers. The competence is fixed to the one the snapshot reads.
    static Tmovimento Novo(int id, const char *tipo, const char *cnpjcpf, const char *cnes, int municipio)
    {
        Tmovimento m;
        m.Clear();
        m.SetMovimento_ID(id);
        m.SetOperadoraCompetencia_ID(Competencia);
        m.SetTipoMovimento_ID(QString::fromLatin1(tipo));
        m.SetCNPJCPF(QString::fromLatin1(cnpjcpf));
        m.SetCNES(QString::fromLatin1(cnes));
        m.SetMunicipio_ID(municipio);
        return m;
    }

    // The movement goes in before its links, which refer to its id. Plans are given by id, as
    // numbered in SetUp.
    void Gravar(Tmovimento m, const QList<int> &planos = {})
    {
        TmovimentoDAL().Insert(m);
        for (int plano : planos)
            Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (?, ?)", {m.Movimento_ID(), plano});
    }

    // Two inclusions, two alterations, two exclusions and one link movement, with ids from 10 to
    // 40 so that they differ from the keys given on import.
    void PreencherCompetencia()
    {
        // This provider has the same key as the first inclusion, so the import has to find id 8
        // again by CNPJ, CNES and municipality. The other movements keep no provider.
        InserirPrestador(8, QString::fromLatin1(Operadora), QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                         3550308);
        Tmovimento i1 = Novo(10, "I", "11222333000181", "1234567", 3550308);
        i1.SetPrestador_ID(8);
        i1.SetClassificacao_ID(QStringLiteral("1"));
        // Accents and an ampersand check both encoding and escaping on the way out and back.
        i1.SetRazaoSocial(QStringLiteral("CLÍNICA SÃO JOSÉ & FILHOS LTDA"));
        i1.SetRelacaoOperadora_ID(QStringLiteral("C"));
        i1.SetTipoContratualizacao_ID(QStringLiteral("D"));
        i1.SetDtContratualizacao(QDate(2021, 3, 5));
        i1.SetDtInicioPrestServico(QDate(2021, 4, 1));
        i1.SetDispServico_ID(QStringLiteral("T"));
        i1.SetUrgenciaEmergencia(QStringLiteral("S"));
        i1.SetNossoNumero(QStringLiteral("123"));
        i1.SetIsencaoOnus(QStringLiteral("N"));
        Gravar(i1, {1, 2, 3});

        // A CPF without CNES, contract type or contract date: the empty fields have to come back
        // empty.
        Tmovimento i2 = Novo(11, "I", "52998224725", "", 3304557);
        i2.SetClassificacao_ID(QStringLiteral("3"));
        i2.SetRazaoSocial(QStringLiteral("JOAO DA SILVA"));
        i2.SetRelacaoOperadora_ID(QStringLiteral("P"));
        i2.SetDtInicioPrestServico(QDate(2022, 2, 1));
        i2.SetDispServico_ID(QStringLiteral("P"));
        i2.SetUrgenciaEmergencia(QStringLiteral("N"));
        i2.SetNossoNumero(QStringLiteral("123"));
        i2.SetIsencaoOnus(QStringLiteral("N"));
        Gravar(i2, {4});

        Tmovimento a1 = Novo(20, "A", "11444777000161", "7654321", 3550308);
        a1.SetAlteraChaveAtual(QStringLiteral("N"));
        a1.SetRazaoSocial(QStringLiteral("NOVA RAZAO LTDA"));
        a1.SetUrgenciaEmergencia(QStringLiteral("N"));
        a1.SetNossoNumero(QStringLiteral("456"));
        a1.SetIsencaoOnus(QStringLiteral("N"));
        Gravar(a1);

        // When the key changes, the main columns hold the new key and the Atual columns hold the
        // old one.
        Tmovimento a2 = Novo(21, "A", "04252011000110", "1111111", 3304557);
        a2.SetAlteraChaveAtual(QStringLiteral("S"));
        a2.SetCNPJCPFAtual(QStringLiteral("33445566000186"));
        a2.SetCNESAtual(QStringLiteral("2222222"));
        a2.SetMunicipio_IDAtual(3550308);
        a2.SetClassificacao_ID(QStringLiteral("2"));
        a2.SetUrgenciaEmergencia(QStringLiteral("S"));
        a2.SetNossoNumero(QStringLiteral("456"));
        a2.SetIsencaoOnus(QStringLiteral("N"));
        Gravar(a2, {2});

        Gravar(Novo(30, "E", "99887766000105", "3333333", 3550308));
        // The smallest key of the set: a CPF with no CNES and municipality 0, which has to come
        // back as 0.
        Gravar(Novo(31, "E", "11144477735", "", 0));

        // Shares its CNPJ with the first alteration but differs in CNES and municipality, so the
        // two are different keys.
        Tmovimento v1 = Novo(40, "V", "11444777000161", "4444444", 3304557);
        v1.SetNossoNumero(QStringLiteral("789"));
        v1.SetIsencaoOnus(QStringLiteral("N"));
        Gravar(v1, {1, 3, 4});
    }

    // A movement as a comparable text: every column the files carry, the
    // looked-up provider and the plans by type and code.
    QString Linha(const Tmovimento &m)
    {
        // Links are compared by type and code, for example RPS:467891234, which is readable when a
        // comparison fails.
        QStringList planos;
        for (const QVariantList &row : Sql().Rows("select p.TipoPlano_ID, p.CodigoPlano from MovimentoVinculo v "
                                                  "join Plano p on p.Plano_ID = v.Plano_ID where v.Movimento_ID = ?",
                                                  {m.Movimento_ID()}))
            planos.append(row.at(0).toString() + QLatin1Char(':') + row.at(1).toString());
        // The query sets no order, so sorting keeps equal sets of plans equal as text.
        planos.sort();
        // Movimento_ID is left out on purpose, since the import gives new keys. A new column that
        // the files carry has to be added here, or its loss goes unnoticed.
        return QStringList{m.TipoMovimento_ID(), m.CNPJCPF(), m.CNES(), QString::number(m.Municipio_ID()),
                           QString::number(m.OperadoraCompetencia_ID()), m.RazaoSocial(), m.NossoNumero(),
                           m.IsencaoOnus(), m.Classificacao_ID(), m.RelacaoOperadora_ID(),
                           m.TipoContratualizacao_ID(), m.RegistroANSIntermediaria(),
                           m.DtContratualizacao().toString(Qt::ISODate),
                           m.DtInicioPrestServico().toString(Qt::ISODate), m.DispServico_ID(),
                           m.UrgenciaEmergencia(), m.AlteraChaveAtual(), m.CNPJCPFAtual(), m.CNESAtual(),
                           QString::number(m.Municipio_IDAtual()), QString::number(m.Prestador_ID()),
                           planos.join(QLatin1Char(','))}
            .join(QLatin1Char('|'));
    }

    QStringList Competencia1()
    {
        QStringList linhas;
        for (const Tmovimento &m : TmovimentoDAL().ListByCompetencia(Competencia))
            linhas.append(Linha(m));
        linhas.sort();
        return linhas;
    }
};

TEST_F(ImportaMovimentoXMLIdaEVolta, ArquivosGeradosRecriamMovimentosEVinculos)
{
    PreencherCompetencia();
    const QStringList antes = Competencia1();
    // Without this check an empty competence would match an empty result and the test would pass
    // for nothing.
    ASSERT_EQ(antes.size(), 7);

    TGerarXMLRPS gerador;
    gerador.SetPasta(FPasta.path());
    ASSERT_TRUE(gerador.GerarArquivoXML());
    const QStringList arquivos = gerador.ArquivosGerados();
    ASSERT_EQ(arquivos.size(), 4);

    // The first file replaces the competence; the others add to it.
    int importados = 0;
    // A new importer for each file keeps its counts and errors apart from those of the file
    // before.
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        TImportaMovimentoXML importacao;
        // Clearing on a later file as well would delete what the earlier ones had just brought in.
        importacao.SetExcluirDados(i == 0);
        ASSERT_TRUE(importacao.ImportarArquivo(arquivos.at(i)))
            << arquivos.at(i).toStdString() << ": " << Erros(importacao).join(QLatin1Char('|')).toStdString();
        importados += importacao.QuantidadeMovimentos();
    }
    EXPECT_EQ(importados, 7);
    EXPECT_EQ(Competencia1(), antes);
    // New keys follow the highest one left after the competence was emptied.
    EXPECT_EQ(Sql().Scalar("select min(Movimento_ID) from Movimento").toInt(), 1);
    // Seven movements with lowest key 1 and highest 7 leave no gaps, so numbering went on from
    // file to file.
    EXPECT_EQ(Sql().Scalar("select max(Movimento_ID) from Movimento").toInt(), 7);
}

} // namespace
