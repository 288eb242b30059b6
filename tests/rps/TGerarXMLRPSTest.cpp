/*
 * Runs TGerarXMLRPS against a test database filled through RPSFixture and compares the files it
 * writes byte for byte. GerarXMLRPSCompetencia::SetUp inserts one rich set of rows, Gerar runs the
 * generator with a fixed clock, and the constants Inclusao, Alteracao, Exclusao and Vinculacao
 * hold what those rows must turn into, so a row and its constant have to be changed together.
 * Tests on the bare RPSFixture insert a few rows of their own for cases the rich set does not
 * reach. The last two tests call static functions and need no rows.
 */
#include "RPSFixture.h"

#include "EMVException.h"
#include "TGerarXMLRPS.h"
#include "TMVApplication.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace
{

// Movement 11 has this as its contract date and must come out with an empty dataContratualizacao,
// just like movement 12, which has no contract date.
const QDate Zero(1899, 12, 30);

// A competence with movements of the four kinds, plans and links, and a
// movement of another competence that must stay out of every file.
class GerarXMLRPSCompetencia : public RPSFixture
{
protected:
    // GoogleTest calls just the most derived SetUp, so the base one has to be called by hand
    // before the first insert.
    void SetUp() override
    {
        RPSFixture::SetUp();
        // The two RPS plans have ids and codes that sort in opposite directions, so output sorted
        // by code differs from output sorted by id. Plan 4 has an ampersand to prove that codes
        // are escaped as well as names.
        InserirPlano(1, QStringLiteral("RPS"), QStringLiteral("467891234"));
        InserirPlano(2, QStringLiteral("RPS"), QStringLiteral("123456789"));
        InserirPlano(3, QStringLiteral("SCPA"), QStringLiteral("PLANO-A"));
        InserirPlano(4, QStringLiteral("SCPA"), QStringLiteral("X&Y"));

        // Inclusions, recorded out of key order.
        InserirMovimento({ .Id = 12,
            .Tipo = "I",
            .Classificacao_ID = "3",
            .CNPJCPF = "12345678909",
            .RazaoSocial = QStringLiteral(" A&B 'C' \"D\" <E> "),
            .RelacaoOperadora_ID = "P",
            .DtInicioPrestServico = QDate(2022, 12, 31),
            .DispServico_ID = "P",
            .NossoNumero = "123" });
        // Inserted after 12 but written first, as blocks follow the movement id. Municipality
        // 3550308 becomes code 355030 with state SP. Movements 10 and 12 share payment number 123,
        // which the header must carry just once.
        InserirMovimento({ .Id = 10,
            .Tipo = "I",
            .Classificacao_ID = "1",
            .CNPJCPF = "11222333000181",
            .CNES = "1234567",
            .Municipio_ID = 3550308,
            .RazaoSocial = QStringLiteral("Clínica São José & Filhos"),
            .RelacaoOperadora_ID = "C",
            .TipoContratualizacao_ID = "D",
            .DtContratualizacao = QDate(2021, 3, 5),
            .DtInicioPrestServico = QDate(2021, 4, 1),
            .DispServico_ID = "T",
            .UrgenciaEmergencia = "S",
            .NossoNumero = "123" });
        // The sparse case: municipality 0 leaves uf and codigoMunicipioIBGE empty, and having no
        // links still gives a vinculacao with one empty element of each plan type. The missing
        // NossoNumero accounts for the second, empty nossoNumero in the header.
        InserirMovimento({ .Id = 11,
            .Tipo = "I",
            .Classificacao_ID = "1",
            .CNPJCPF = "11222333000181",
            .CNES = "7654321",
            .Municipio_ID = 0,
            .RazaoSocial = "SEM PLANOS",
            .RelacaoOperadora_ID = "C",
            .TipoContratualizacao_ID = "I",
            .RegistroANSIntermediaria = "123456",
            .DtContratualizacao = Zero,
            .DtInicioPrestServico = QDate(2021, 4, 1),
            .DispServico_ID = "T",
            .UrgenciaEmergencia = "N" });
        // The order of these calls matters: RPS plans are written before SCPA plans, and within a
        // type in the order they were linked. So 3, 1, 2 comes out as 467891234, 123456789,
        // PLANO-A.
        Vincular(10, 3);
        Vincular(10, 1);
        Vincular(10, 2);
        Vincular(12, 4);

        // Alterations: new key, same key, flag empty, flag in lower case.
        InserirMovimento({ .Id = 20,
            .Tipo = "A",
            .Classificacao_ID = "2",
            .CNPJCPF = "11222333000181",
            .CNES = "1234567",
            .Municipio_ID = 3550308,
            .RazaoSocial = QStringLiteral("Clínica & Cia"),
            .RelacaoOperadora_ID = "P",
            .DtInicioPrestServico = QDate(2020, 1, 15),
            .DispServico_ID = "P",
            .AlteraChaveAtual = "S",
            .CNPJCPFAtual = "99888777000166",
            .CNESAtual = "7654321",
            .Municipio_IDAtual = 4220000,
            .NossoNumero = "456" });
        // With the flag at N the Atual fields are filled in but must be ignored: 12345678909 and
        // 330455 identify the provider. The blank UrgenciaEmergencia is written as N, as is the
        // unset one of alteration 20, whereas inclusion 12 gets an empty element for it.
        InserirMovimento({ .Id = 21,
            .Tipo = "A",
            .Classificacao_ID = "3",
            .CNPJCPF = "12345678909",
            .Municipio_ID = 3304557,
            .RazaoSocial = QStringLiteral("Alteração Ltda"),
            .RelacaoOperadora_ID = "C",
            .TipoContratualizacao_ID = "I",
            .RegistroANSIntermediaria = "654321",
            .DtContratualizacao = QDate(2019, 7, 8),
            .DtInicioPrestServico = QDate(2019, 8, 1),
            .DispServico_ID = "T",
            .UrgenciaEmergencia = " ",
            .AlteraChaveAtual = "N",
            .CNPJCPFAtual = "99888777000166",
            .CNESAtual = "1111111",
            .Municipio_IDAtual = 4220000,
            .NossoNumero = "456" });
        // The missing start date gives an empty dataInicioPrestacaoServico. The header lists 456
        // once for movements 20 and 21, then 789 from here, then an empty element for movement 23.
        InserirMovimento({ .Id = 22,
            .Tipo = "A",
            .Classificacao_ID = "1",
            .CNPJCPF = "11222333000181",
            .CNES = "1234567",
            .Municipio_ID = 3550308,
            .RazaoSocial = "TERCEIRO",
            .RelacaoOperadora_ID = "P",
            .DispServico_ID = "T",
            .UrgenciaEmergencia = "S",
            .NossoNumero = "789" });
        // A changed key whose old key was not filled in: the identification comes from the unset
        // Atual fields and has three empty elements, while 12345678909 goes among the data.
        InserirMovimento({ .Id = 23,
            .Tipo = "A",
            .CNPJCPF = "12345678909",
            .Municipio_ID = 0,
            .AlteraChaveAtual = "s" });
        Vincular(20, 3);
        Vincular(21, 1);

        // Exclusions: links and payment numbers are not written.
        InserirMovimento({ .Id = 30,
            .Tipo = "E",
            .CNPJCPF = "11222333000181",
            .CNES = "1234567",
            .Municipio_ID = 3550308,
            .RazaoSocial = "EXCLUIDO",
            .NossoNumero = "999" });
        InserirMovimento({ .Id = 31, .Tipo = "E", .CNPJCPF = "12345678909", .Municipio_ID = 0 });
        Vincular(30, 1);

        // Linkings.
        InserirMovimento({ .Id = 40,
            .Tipo = "V",
            .CNPJCPF = "11222333000181",
            .CNES = "1234567",
            .Municipio_ID = 3550308 });
        InserirMovimento({ .Id = 41,
            .Tipo = "V",
            .CNPJCPF = "12345678909",
            .CNES = "7654321",
            .Municipio_ID = 3304557 });
        // Linked as 4, 2, 3, 1, the plans must be written 2, 1 for RPS and 4, 3 for SCPA. Sorting
        // by plan id would give 1, 2 and 3, 4, so a query that loses the link order fails here.
        Vincular(41, 4);
        Vincular(41, 2);
        Vincular(41, 3);
        Vincular(41, 1);

        // Another competence of the same operator.
        InserirMovimento({ .Id = 50,
            .Tipo = "I",
            .Competencia = OutraCompetencia,
            .CNPJCPF = "00000000000",
            .RazaoSocial = "OUTRA COMPETENCIA",
            .NossoNumero = "555" });
        Vincular(50, 1);
    }

    // Runs one generation and returns the paths in the order the generator lists them. The check
    // inside is an EXPECT because GoogleTest's fatal ASSERT macros do not compile in a function
    // that returns a value.
    QStringList Gerar(const QString &pasta)
    {
        TGerarXMLRPS gerador(QString::fromLatin1(Operadora), Competencia, FDb.Database());
        // File names contain the time to the second, so the clock must be fixed before the run for
        // the paths to match Arquivo(). Momento shows up in them as 20240102030405.
        gerador.SetRelogio(&RPSFixture::Momento);
        gerador.SetPasta(pasta);
        EXPECT_TRUE(gerador.GerarArquivoXML());
        QStringList lista;
        gerador.GetArquivosGerados(lista);
        return lista;
    }
};

// Blocks of movements 10, 11 and 12. The whole text is one line, so the breaks between the
// literals must not add a blank. A field without a value is still written as an opening and a
// closing tag, never as a self-closing one. Accented letters stand here as they are, so the source
// has to be compiled as UTF-8 to match the file.
const char Inclusao[]
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora><registroANS>346659</registroANS>"
      "<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao>"
      "<nossoNumero>123</nossoNumero><nossoNumero></nossoNumero><isencaoOnus>S</isencaoOnus>"
      "<inclusaoPrestador><classificacao>1</classificacao><cnpjCpf>11222333000181</"
      "cnpjCpf><cnes>1234567</cnes>"
      "<uf>SP</uf><codigoMunicipioIBGE>355030</codigoMunicipioIBGE>"
      "<razaoSocial>Clínica São José &amp; "
      "Filhos</razaoSocial><relacaoOperadora>C</relacaoOperadora>"
      "<tipoContratualizacao>D</tipoContratualizacao>"
      "<registroANSOperadoraIntermediaria></registroANSOperadoraIntermediaria>"
      "<dataContratualizacao>05/03/2021</dataContratualizacao>"
      "<dataInicioPrestacaoServico>01/04/2021</dataInicioPrestacaoServico>"
      "<disponibilidadeServico>T</disponibilidadeServico><urgenciaEmergencia>S</urgenciaEmergencia>"
      "<vinculacao><numeroRegistroPlanoVinculacao>467891234</numeroRegistroPlanoVinculacao>"
      "<numeroRegistroPlanoVinculacao>123456789</numeroRegistroPlanoVinculacao>"
      "<codigoPlanoOperadoraVinculacao>PLANO-A</codigoPlanoOperadoraVinculacao></vinculacao></"
      "inclusaoPrestador>"
      "<inclusaoPrestador><classificacao>1</classificacao><cnpjCpf>11222333000181</"
      "cnpjCpf><cnes>7654321</cnes>"
      "<uf></uf><codigoMunicipioIBGE></codigoMunicipioIBGE><razaoSocial>SEM PLANOS</razaoSocial>"
      "<relacaoOperadora>C</relacaoOperadora><tipoContratualizacao>I</tipoContratualizacao>"
      "<registroANSOperadoraIntermediaria>123456</registroANSOperadoraIntermediaria>"
      "<dataContratualizacao></dataContratualizacao>"
      "<dataInicioPrestacaoServico>01/04/2021</dataInicioPrestacaoServico>"
      "<disponibilidadeServico>T</disponibilidadeServico><urgenciaEmergencia>N</urgenciaEmergencia>"
      "<vinculacao><numeroRegistroPlanoVinculacao></numeroRegistroPlanoVinculacao>"
      "<codigoPlanoOperadoraVinculacao></codigoPlanoOperadoraVinculacao></vinculacao></"
      "inclusaoPrestador>"
      "<inclusaoPrestador><classificacao>3</classificacao><cnpjCpf>12345678909</cnpjCpf><cnes></"
      "cnes>"
      "<uf></uf><codigoMunicipioIBGE></codigoMunicipioIBGE>"
      "<razaoSocial> A&amp;B &apos;C&apos; &quot;D&quot; &lt;E&gt; </razaoSocial>"
      "<relacaoOperadora>P</relacaoOperadora><tipoContratualizacao></tipoContratualizacao>"
      "<registroANSOperadoraIntermediaria></registroANSOperadoraIntermediaria>"
      "<dataContratualizacao></dataContratualizacao>"
      "<dataInicioPrestacaoServico>31/12/2022</dataInicioPrestacaoServico>"
      "<disponibilidadeServico>P</disponibilidadeServico><urgenciaEmergencia></urgenciaEmergencia>"
      "<vinculacao><numeroRegistroPlanoVinculacao></numeroRegistroPlanoVinculacao>"
      "<codigoPlanoOperadoraVinculacao>X&amp;Y</codigoPlanoOperadoraVinculacao></vinculacao></"
      "inclusaoPrestador>"
      "</solicitacao></operadora>";

// Blocks of movements 20 to 23. AlteraChaveAtual decides which key goes where: with S the Atual
// fields identify and the plain ones appear among the data; with N the plain fields identify, and
// cnpjCpf, cnes, uf and codigoMunicipioIBGE stay empty among the data. isencaoOnus is N here but S
// in the inclusion and linking files, though no row in SetUp sets that field.
const char Alteracao[]
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora><registroANS>346659</registroANS>"
      "<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao>"
      "<nossoNumero>456</nossoNumero><nossoNumero>789</nossoNumero><nossoNumero></nossoNumero>"
      "<isencaoOnus>N</isencaoOnus>"
      // 20: the key changes: old key to identify, new key among the data.
      "<alteracaoPrestador><identificacao><cnpjCpf>99888777000166</cnpjCpf><cnes>7654321</cnes>"
      "<codigoMunicipioIBGE>422000</codigoMunicipioIBGE></identificacao><alterarDados>"
      "<classificacao>2</classificacao><cnpjCpf>11222333000181</cnpjCpf><cnes>1234567</"
      "cnes><uf>SP</uf>"
      "<codigoMunicipioIBGE>355030</codigoMunicipioIBGE><razaoSocial>Clínica &amp; "
      "Cia</razaoSocial>"
      "<relacaoOperadora>P</relacaoOperadora><tipoContratualizacao></tipoContratualizacao>"
      "<registroANSOperadoraIntermediaria></registroANSOperadoraIntermediaria>"
      "<dataContratualizacao></dataContratualizacao>"
      "<dataInicioPrestacaoServico>15/01/2020</dataInicioPrestacaoServico>"
      "<disponibilidadeServico>P</disponibilidadeServico><urgenciaEmergencia>N</urgenciaEmergencia>"
      "<vinculacao><numeroRegistroPlanoVinculacao></numeroRegistroPlanoVinculacao>"
      "<codigoPlanoOperadoraVinculacao>PLANO-A</codigoPlanoOperadoraVinculacao></vinculacao>"
      "</alterarDados></alteracaoPrestador>"
      // 21: same key: the current key identifies, the key fields of the data are empty.
      "<alteracaoPrestador><identificacao><cnpjCpf>12345678909</cnpjCpf><cnes></cnes>"
      "<codigoMunicipioIBGE>330455</codigoMunicipioIBGE></identificacao><alterarDados>"
      "<classificacao>3</classificacao><cnpjCpf></cnpjCpf><cnes></cnes><uf></uf>"
      "<codigoMunicipioIBGE></codigoMunicipioIBGE><razaoSocial>Alteração Ltda</razaoSocial>"
      "<relacaoOperadora>C</relacaoOperadora><tipoContratualizacao>I</tipoContratualizacao>"
      "<registroANSOperadoraIntermediaria>654321</registroANSOperadoraIntermediaria>"
      "<dataContratualizacao>08/07/2019</dataContratualizacao>"
      "<dataInicioPrestacaoServico>01/08/2019</dataInicioPrestacaoServico>"
      "<disponibilidadeServico>T</disponibilidadeServico><urgenciaEmergencia>N</urgenciaEmergencia>"
      "<vinculacao><numeroRegistroPlanoVinculacao>467891234</numeroRegistroPlanoVinculacao>"
      "<codigoPlanoOperadoraVinculacao></codigoPlanoOperadoraVinculacao></vinculacao>"
      "</alterarDados></alteracaoPrestador>"
      // 22: no flag counts as "N".
      "<alteracaoPrestador><identificacao><cnpjCpf>11222333000181</cnpjCpf><cnes>1234567</cnes>"
      "<codigoMunicipioIBGE>355030</codigoMunicipioIBGE></identificacao><alterarDados>"
      "<classificacao>1</classificacao><cnpjCpf></cnpjCpf><cnes></cnes><uf></uf>"
      "<codigoMunicipioIBGE></codigoMunicipioIBGE><razaoSocial>TERCEIRO</razaoSocial>"
      "<relacaoOperadora>P</relacaoOperadora><tipoContratualizacao></tipoContratualizacao>"
      "<registroANSOperadoraIntermediaria></registroANSOperadoraIntermediaria>"
      "<dataContratualizacao></dataContratualizacao><dataInicioPrestacaoServico></"
      "dataInicioPrestacaoServico>"
      "<disponibilidadeServico>T</disponibilidadeServico><urgenciaEmergencia>S</urgenciaEmergencia>"
      "<vinculacao><numeroRegistroPlanoVinculacao></numeroRegistroPlanoVinculacao>"
      "<codigoPlanoOperadoraVinculacao></codigoPlanoOperadoraVinculacao></vinculacao>"
      "</alterarDados></alteracaoPrestador>"
      // 23: "s" is yes; municipality 0 gives no code and no state.
      "<alteracaoPrestador><identificacao><cnpjCpf></cnpjCpf><cnes></cnes>"
      "<codigoMunicipioIBGE></codigoMunicipioIBGE></identificacao><alterarDados>"
      "<classificacao></classificacao><cnpjCpf>12345678909</cnpjCpf><cnes></cnes><uf></uf>"
      "<codigoMunicipioIBGE></codigoMunicipioIBGE><razaoSocial></razaoSocial>"
      "<relacaoOperadora></relacaoOperadora><tipoContratualizacao></tipoContratualizacao>"
      "<registroANSOperadoraIntermediaria></registroANSOperadoraIntermediaria>"
      "<dataContratualizacao></dataContratualizacao><dataInicioPrestacaoServico></"
      "dataInicioPrestacaoServico>"
      "<disponibilidadeServico></disponibilidadeServico><urgenciaEmergencia>N</urgenciaEmergencia>"
      "<vinculacao><numeroRegistroPlanoVinculacao></numeroRegistroPlanoVinculacao>"
      "<codigoPlanoOperadoraVinculacao></codigoPlanoOperadoraVinculacao></vinculacao>"
      "</alterarDados></alteracaoPrestador>"
      "</solicitacao></operadora>";

// The solicitacao opens directly with the blocks, without nossoNumero or isencaoOnus, and each
// block holds the identification alone, so the name EXCLUIDO must not show up either.
const char Exclusao[]
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora><registroANS>346659</registroANS>"
      "<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao>"
      "<exclusaoPrestador><identificacao><cnpjCpf>11222333000181</cnpjCpf><cnes>1234567</cnes>"
      "<codigoMunicipioIBGE>355030</codigoMunicipioIBGE></identificacao></exclusaoPrestador>"
      "<exclusaoPrestador><identificacao><cnpjCpf>12345678909</cnpjCpf><cnes></cnes>"
      "<codigoMunicipioIBGE></codigoMunicipioIBGE></identificacao></exclusaoPrestador>"
      "</solicitacao></operadora>";

// Neither movement has a payment number, yet the header shows one empty nossoNumero, not two. The
// prestador element has no uf, unlike the inclusion data.
const char Vinculacao[]
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora><registroANS>346659</registroANS>"
      "<cnpjOperadora>11222333000181</cnpjOperadora><solicitacao>"
      "<nossoNumero></nossoNumero><isencaoOnus>S</isencaoOnus>"
      "<vinculacaoPrestadorRede><prestador><cnpjCpf>11222333000181</cnpjCpf><cnes>1234567</cnes>"
      "<codigoMunicipioIBGE>355030</codigoMunicipioIBGE></prestador>"
      "<vinculacao><numeroRegistroPlanoVinculacao></numeroRegistroPlanoVinculacao>"
      "<codigoPlanoOperadoraVinculacao></codigoPlanoOperadoraVinculacao></vinculacao></"
      "vinculacaoPrestadorRede>"
      "<vinculacaoPrestadorRede><prestador><cnpjCpf>12345678909</cnpjCpf><cnes>7654321</cnes>"
      "<codigoMunicipioIBGE>330455</codigoMunicipioIBGE></prestador>"
      "<vinculacao><numeroRegistroPlanoVinculacao>123456789</numeroRegistroPlanoVinculacao>"
      "<numeroRegistroPlanoVinculacao>467891234</numeroRegistroPlanoVinculacao>"
      "<codigoPlanoOperadoraVinculacao>X&amp;Y</codigoPlanoOperadoraVinculacao>"
      "<codigoPlanoOperadoraVinculacao>PLANO-A</codigoPlanoOperadoraVinculacao></vinculacao>"
      "</vinculacaoPrestadorRede></solicitacao></operadora>";

} // namespace

// The order is .RPI, .RPA, .RPE, .RPV, which is not alphabetical, so sorting the list would break
// this.
TEST_F(GerarXMLRPSCompetencia, WritesOneFilePerKindInTheFixedOrder)
{
    const QStringList arquivos = Gerar(Pasta());
    EXPECT_EQ(arquivos,
        QStringList({ Arquivo(".RPI"), Arquivo(".RPA"), Arquivo(".RPE"), Arquivo(".RPV") }));
    EXPECT_EQ(QDir(Pasta()).entryList(QDir::Files).size(), 4);
}

// Compares whole files rather than parsed XML, so another element order or another way of writing
// an empty element fails even where the XML would mean the same.
TEST_F(GerarXMLRPSCompetencia, FilesHoldExactlyTheExpectedBytes)
{
    Gerar(Pasta());
    const struct {
        const char *extensao;
        const char *conteudo;
    } arquivos[] = { { ".RPI", Inclusao }, { ".RPA", Alteracao }, { ".RPE", Exclusao },
        { ".RPV", Vinculacao } };
    for (const auto &esperado : arquivos) {
        const QByteArray bytes = Ler(Arquivo(esperado.extensao));
        EXPECT_EQ(bytes, QByteArray(esperado.conteudo)) << esperado.extensao;
        EXPECT_FALSE(bytes.contains('\r') || bytes.contains('\n')) << esperado.extensao;
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << esperado.extensao;
    }
}

TEST_F(GerarXMLRPSCompetencia, GenerationChangesNothingInTheDatabase)
{
    // The snapshot covers Movimento and no other table, since a run does add its filing to
    // REMESSA. The order by makes the two lists comparable row by row.
    const QList<QVariantList> antes = Sql().Rows("select * from Movimento order by Movimento_ID");
    Gerar(Pasta());
    EXPECT_EQ(Sql().Rows("select * from Movimento order by Movimento_ID"), antes);
}

TEST_F(GerarXMLRPSCompetencia, FolderGivenWithTrailingSlashAndAnExistingFileNeverReplaced)
{
    {
        // The inner block closes and flushes the file before the generator looks at the folder.
        // Its 10000 bytes are far more than the exclusion file has, so even an overwrite that kept
        // the old tail would be seen.
        QFile velho(Arquivo(".RPE"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write(QByteArray(10000, 'x'));
    }
    const QStringList arquivos = Gerar(Pasta() + QLatin1Char('/'));
    // The old file stays; the whole set moves on to the next second.
    EXPECT_EQ(Ler(Arquivo(".RPE")), QByteArray(10000, 'x'));
    // Momento ends in 05 seconds, so the next name ends in 06. Index 2 below is the exclusion file
    // because of the fixed order of kinds.
    const QString seguinte = Pasta() + QStringLiteral("/R34665920240102030406.RPE");
    EXPECT_EQ(arquivos.value(2), seguinte);
    EXPECT_EQ(Ler(seguinte), QByteArray(Exclusao));
}

TEST_F(GerarXMLRPSCompetencia, MissingFolderRaisesAFileErrorAndListsNoFile)
{
    TGerarXMLRPS gerador(QString::fromLatin1(Operadora), Competencia, FDb.Database());
    gerador.SetRelogio(&RPSFixture::Momento);
    gerador.SetPasta(Pasta() + QStringLiteral("/nao-existe"));
    try {
        gerador.GerarArquivoXML();
        FAIL() << "no error";
    } catch (const EMVFileError &e) {
        // The inclusion file is the first to be created, so its path is the one in the message.
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nao-existe/R34665920240102030405.RPI"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("O arquivo ou a pasta não existe."))) << e.what();
    }
    EXPECT_TRUE(gerador.ArquivosGerados().isEmpty());
}

// The table holds a movement of the other competence, so the run has to filter and not just find
// an empty table. Having nothing to write counts as success and returns true.
TEST_F(RPSFixture, CompetenceWithoutMovementsWritesNothing)
{
    InserirMovimento(
        { .Id = 1, .Tipo = "I", .Competencia = OutraCompetencia, .CNPJCPF = "12345678909" });
    TGerarXMLRPS gerador(QString::fromLatin1(Operadora), Competencia, FDb.Database());
    gerador.SetPasta(Pasta());
    EXPECT_TRUE(gerador.GerarArquivoXML());
    QStringList lista;
    gerador.GetArquivosGerados(lista);
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_TRUE(QDir(Pasta()).entryList(QDir::Files).isEmpty());
}

TEST_F(RPSFixture, InclusionsAndLinkingsOnlyGiveTwoFiles)
{
    // The linking has the lower id and is inserted first, yet its file comes second: the kind
    // decides the order of the files, not the id.
    InserirMovimento({ .Id = 1, .Tipo = "V", .CNPJCPF = "12345678909", .Municipio_ID = 3550308 });
    InserirMovimento({ .Id = 2, .Tipo = "I", .CNPJCPF = "12345678909", .Municipio_ID = 3550308 });
    TGerarXMLRPS gerador(QString::fromLatin1(Operadora), Competencia, FDb.Database());
    gerador.SetRelogio(&RPSFixture::Momento);
    gerador.SetPasta(Pasta());
    gerador.GerarArquivoXML();
    // Starts with an entry of its own to pin down that GetArquivosGerados appends and does not
    // clear the list.
    QStringList lista { QStringLiteral("antes") };
    gerador.GetArquivosGerados(lista);
    EXPECT_EQ(lista, QStringList({ QStringLiteral("antes"), Arquivo(".RPI"), Arquivo(".RPV") }));
    EXPECT_EQ(QDir(Pasta()).entryList(QDir::Files).size(), 2);
}

TEST_F(RPSFixture, MissingOperatorRaisesBeforeAnyFile)
{
    // Gives the competence something to write, so the exception comes from the unknown operator; a
    // run without movements would end normally.
    InserirMovimento({ .Id = 1, .Tipo = "I", .CNPJCPF = "12345678909" });
    TGerarXMLRPS gerador(QStringLiteral("999999"), Competencia, FDb.Database());
    gerador.SetPasta(Pasta());
    EXPECT_THROW(gerador.GerarArquivoXML(), EMVException);
    EXPECT_TRUE(gerador.ArquivosGerados().isEmpty());
    EXPECT_TRUE(QDir(Pasta()).entryList(QDir::Files).isEmpty());
}

// Many movements with irregular numbers of links, interleaved with movements
// of other kinds and competences that have links of their own: every block
// must carry exactly its own plans.
TEST_F(RPSFixture, EachMovementGetsExactlyItsOwnLinks)
{
    // Plans 1 to 3 are RPS with codes 111, 222 and 333, plans 4 to 6 SCPA with 444, 555 and 666,
    // so a code in the file tells its plan.
    for (int plano = 1; plano <= 6; ++plano)
        InserirPlano(plano, plano <= 3 ? QStringLiteral("RPS") : QStringLiteral("SCPA"),
            QStringLiteral("%1").arg(plano * 111));

    QMap<int, QStringList> esperado; // movement -> "R:code" / "S:code" in written order
    int id = 1;
    for (int i = 0; i < 60; ++i, ++id) {
        // Of the 60 movements, 9 are inclusions (i = 3, 10, up to 59) and 5 belong to the other
        // competence (i = 5, 16, 27, 38, 49). As 38 is both, 47 linkings are left for the file.
        const bool outro = i % 7 == 3;
        const bool outraCompetencia = i % 11 == 5;
        InserirMovimento({ .Id = id,
            .Tipo = outro ? "I" : "V",
            .Competencia = outraCompetencia ? OutraCompetencia : Competencia,
            .CNPJCPF = QStringLiteral("%1").arg(10000000000LL + id),
            .Municipio_ID = 3550308 });
        QStringList rps, scpa;
        for (int plano = 1; plano <= 6; ++plano) {
            // For id 1 the remainders for plans 1 to 6 are 0, 3, 1, 4, 2, 0, which links plans 1,
            // 3 and 6; for id 2 they are 2, 0, 3, 1, 4, 2, which links plans 2 and 4. The pattern
            // repeats every five ids and gives each movement two or three plans, with at least one
            // of each type.
            if ((id * 7 + plano * 3) % 5 < 2) {
                Vincular(id, plano);
                (plano <= 3 ? rps : scpa).append(QStringLiteral("%1").arg(plano * 111));
            }
        }
        // Has to stay below the linking loop: the movements left out of the file need links too,
        // or a generator that mixes up movements would have nothing to mix up.
        if (outro || outraCompetencia)
            continue;
        QStringList blocos;
        for (const QString &c : rps)
            blocos.append(QStringLiteral("R:") + c);
        for (const QString &c : scpa)
            blocos.append(QStringLiteral("S:") + c);
        esperado.insert(id, blocos);
    }

    TGerarXMLRPS gerador(QString::fromLatin1(Operadora), Competencia, FDb.Database());
    gerador.SetRelogio(&RPSFixture::Momento);
    gerador.SetPasta(Pasta());
    gerador.GerarArquivoXML();

    // Read the linking file back and collect each block's plans.
    const QByteArray arquivo = Ler(Arquivo(".RPV"));
    QXmlStreamReader xml(arquivo);
    QList<QPair<QString, QStringList>> lidos; // provider key -> plans
    // atEnd() is also true after a parse error, which would leave a partial list; that is why
    // hasError() is checked before the comparison.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // cnpjCpf comes before the plans in each block, so it opens a new entry and last() below
        // has one to add to. The header's cnpjOperadora has another name and does not match.
        if (xml.name() == QLatin1String("cnpjCpf")) {
            lidos.append({ xml.readElementText(), {} });
        } else if (xml.name() == QLatin1String("numeroRegistroPlanoVinculacao")) {
            const QString codigo = xml.readElementText();
            if (!codigo.isEmpty())
                lidos.last().second.append(QStringLiteral("R:") + codigo);
        } else if (xml.name() == QLatin1String("codigoPlanoOperadoraVinculacao")) {
            const QString codigo = xml.readElementText();
            if (!codigo.isEmpty())
                lidos.last().second.append(QStringLiteral("S:") + codigo);
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at "
                                 << xml.characterOffset();

    // Fatal, because the loop below walks lidos by index for as long as esperado has entries and
    // could run past its end.
    ASSERT_EQ(lidos.size(), esperado.size());
    int i = 0;
    // QMap iterates in ascending key order, so this also checks that blocks follow the movement
    // id: entry 0 is movement 1 with key 10000000001.
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it, ++i) {
        EXPECT_EQ(lidos[i].first, QStringLiteral("%1").arg(10000000000LL + it.key()));
        EXPECT_EQ(lidos[i].second, it.value()) << "movimento " << it.key();
    }
}

TEST(TGerarXMLRPS, FileNamesAndValueFormats)
{
    // Each part of the time is padded, so 5 March 2021, 14:07:09 becomes 20210305140709. The kind
    // is trimmed and upper-cased, and a slash is added just when the folder lacks one.
    const QDateTime momento(QDate(2021, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(TGerarXMLRPS::NomeArquivo(QStringLiteral("/tmp/saida"), QStringLiteral("346659"),
                  momento, QStringLiteral(" v ")),
        QStringLiteral("/tmp/saida/R34665920210305140709.RPV"));
    EXPECT_EQ(TGerarXMLRPS::NomeArquivo(QStringLiteral("/tmp/saida/"), QStringLiteral("346659"),
                  momento, QStringLiteral("a")),
        QStringLiteral("/tmp/saida/R34665920210305140709.RPA"));

    // An unknown or empty kind gives an empty extension instead of an error.
    const struct {
        const char *tipo;
        const char *extensao;
    } extensoes[] = { { "I", ".RPI" }, { "a", ".RPA" }, { " E", ".RPE" }, { "V ", ".RPV" },
        { "X", "" }, { "", "" } };
    for (const auto &e : extensoes)
        EXPECT_EQ(
            TGerarXMLRPS::Extensao(QString::fromLatin1(e.tipo)), QString::fromLatin1(e.extensao))
            << e.tipo;

    // The first six digits are kept, so 3550308 becomes 355030, and a shorter number such as 12345
    // stays as it is. Zero gives an empty text, and so does true as the second argument, even with
    // a valid number.
    EXPECT_EQ(TGerarXMLRPS::CodigoMunicipioIBGE(3550308, false), QStringLiteral("355030"));
    EXPECT_EQ(TGerarXMLRPS::CodigoMunicipioIBGE(12345, false), QStringLiteral("12345"));
    EXPECT_EQ(TGerarXMLRPS::CodigoMunicipioIBGE(0, false), QString());
    EXPECT_EQ(TGerarXMLRPS::CodigoMunicipioIBGE(3550308, true), QString());

    // Both a null QDate and 30 December 1899 count as no date. QString() compares equal to an
    // empty string as well as to a null one.
    EXPECT_EQ(TGerarXMLRPS::FormatarData(QDate(2021, 3, 5)), QStringLiteral("05/03/2021"));
    EXPECT_EQ(TGerarXMLRPS::FormatarData(QDate(1899, 12, 30)), QString());
    EXPECT_EQ(TGerarXMLRPS::FormatarData(QDate()), QString());
}

TEST(TGerarXMLRPS, DefaultsComeFromTheApplicationVariables)
{
    // The application object is shared, so the values set here outlast the test within the
    // process: the operator stays 346659 and the competence ends at 0.
    TMVApplication &app = TMVApplication::GetInstance();
    app.SetVar(QStringLiteral("Operadora_ID"), QStringLiteral("346659"));
    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QStringLiteral("17"));
    EXPECT_EQ(TGerarXMLRPS::OperadoraAtual(), QStringLiteral("346659"));
    EXPECT_EQ(TGerarXMLRPS::OperadoraCompetenciaAtual(), 17);
    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), 0);
    EXPECT_EQ(TGerarXMLRPS::OperadoraCompetenciaAtual(), 0);
}
