/*
 * Puts a full competence of provider movements into the test database, has TGerarXMLRPS write the
 * request files, and runs each file through TMVXMLValid against a schema held in the program's
 * resources. SetUp supplies two movements of each kind, one rich in fields and one sparse, so that
 * a single generation covers both shapes in each file. The first test pairs the generated files
 * with their schemas by position, and the second crosses a file with a foreign schema to show that
 * the validator can refuse.
 */
#include "RPSFixture.h"

#include "TGerarXMLRPS.h"
#include "xsd/TMVXMLValid.h"

#include <QFileInfo>

namespace
{

// The writer's files checked against the regulator's request schemas (the
// copies built into the program): a competence of valid movements of the
// four kinds, including the empty values the writer legitimately writes
// (no CNES, municipality 0, no contract date, no plan of one type, an
// alteration that keeps its key).
class RPSSchema : public RPSFixture
{
protected:
    void SetUp() override
    {
        RPSFixture::SetUp();
        InserirPlano(1, QStringLiteral("RPS"), QStringLiteral("467891234"));
        // The ampersand here, like the angle brackets and apostrophes in the names below, is
        // markup in XML. Text of this sort makes a file malformed wherever it is written without
        // escaping.
        InserirPlano(2, QStringLiteral("SCPA"), QStringLiteral("PLANO & CIA"));

        InserirMovimento({ .Id = 1,
            .Tipo = "I",
            .Classificacao_ID = "1",
            .CNPJCPF = "11222333000181",
            .CNES = "1234567",
            .Municipio_ID = 3550308,
            .RazaoSocial = QStringLiteral("Clínica São José & Filhos"),
            .RelacaoOperadora_ID = "C",
            .TipoContratualizacao_ID = "I",
            .RegistroANSIntermediaria = "123456",
            .DtContratualizacao = QDate(2021, 3, 5),
            .DtInicioPrestServico = QDate(2021, 4, 1),
            .DispServico_ID = "T",
            .UrgenciaEmergencia = "S",
            .NossoNumero = "12345678901234567" });
        // The sparse inclusion: an 11-digit CNPJCPF instead of the 14 digits of movement 1, with
        // CNES, contract date and NossoNumero left unset.
        InserirMovimento({ .Id = 2,
            .Tipo = "I",
            .Classificacao_ID = "3",
            .CNPJCPF = "12345678909",
            .Municipio_ID = 0,
            .RazaoSocial = QStringLiteral("Dr. João <Pediatra>"),
            .RelacaoOperadora_ID = "P",
            .DtInicioPrestServico = QDate(2021, 4, 1),
            .DispServico_ID = "P" });
        // The first argument is the movement and the second the plan. Movement 1 gets plans of
        // both types, while movement 2 gets only the SCPA one.
        Vincular(1, 1);
        Vincular(1, 2);
        Vincular(2, 2);

        // AlteraChaveAtual is "S", so the three Atual fields carry a second key that differs from
        // the main one in CNPJCPF, CNES and municipality.
        InserirMovimento({ .Id = 3,
            .Tipo = "A",
            .Classificacao_ID = "2",
            .CNPJCPF = "11222333000181",
            .CNES = "1234567",
            .Municipio_ID = 3550308,
            .RazaoSocial = QStringLiteral("Clínica 'Nova'"),
            .RelacaoOperadora_ID = "C",
            .TipoContratualizacao_ID = "D",
            .DtContratualizacao = QDate(2020, 1, 2),
            .DtInicioPrestServico = QDate(2020, 2, 1),
            .DispServico_ID = "T",
            .AlteraChaveAtual = "S",
            .CNPJCPFAtual = "99888777000166",
            .CNESAtual = "7654321",
            .Municipio_IDAtual = 3304557,
            .NossoNumero = "456" });
        // The counterpart with AlteraChaveAtual "N": the Atual fields stay unset, and no plan is
        // linked.
        InserirMovimento({ .Id = 4,
            .Tipo = "A",
            .CNPJCPF = "12345678909",
            .Municipio_ID = 3304557,
            .RazaoSocial = "NOVO NOME",
            .AlteraChaveAtual = "N" });
        Vincular(3, 1);

        InserirMovimento({ .Id = 5,
            .Tipo = "E",
            .CNPJCPF = "11222333000181",
            .CNES = "1234567",
            .Municipio_ID = 3550308 });
        InserirMovimento({ .Id = 6, .Tipo = "E", .CNPJCPF = "12345678909", .Municipio_ID = 0 });

        InserirMovimento({ .Id = 7,
            .Tipo = "V",
            .CNPJCPF = "11222333000181",
            .CNES = "1234567",
            .Municipio_ID = 3550308,
            .NossoNumero = "789" });
        InserirMovimento(
            { .Id = 8, .Tipo = "V", .CNPJCPF = "12345678909", .Municipio_ID = 3304557 });
        Vincular(7, 1);
        Vincular(8, 2);
    }
};

} // namespace

TEST_F(RPSSchema, GeneratedFilesOfAllKindsPassTheSchemaCheck)
{
    // No clock is set on this generator, so the checks below look at the extensions and not at
    // whole file names.
    TGerarXMLRPS gerador(QString::fromLatin1(Operadora), Competencia, FDb.Database());
    gerador.SetPasta(Pasta());
    gerador.GerarArquivoXML();
    const QStringList arquivos = gerador.ArquivosGerados();
    // Must stop the test on failure, because the loop below indexes four entries.
    ASSERT_EQ(arquivos.size(), 4);

    // The rows follow the order in which the generator lists its files: inclusion, alteration,
    // exclusion, link. Row i is compared with arquivos[i], so reordering one side breaks the
    // pairing.
    const struct {
        const char *extensao;
        const char *schema;
    } schemas[] = { { ".RPI", "SolicitacaoInclusaoPrestador.xsd" },
        { ".RPA", "SolicitacaoAlteracaoPrestador.xsd" },
        { ".RPE", "SolicitacaoExclusaoPrestador.xsd" },
        { ".RPV", "SolicitacaoVinculacaoPrestadorRede.xsd" } };
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(arquivos[i].endsWith(QString::fromLatin1(schemas[i].extensao)))
            << arquivos[i].toStdString();
        TMVXMLValid valid;
        const bool ok = valid.ValidFromFileXML(arquivos[i],
            QStringLiteral("qrc:/xsd/") + QString::fromLatin1(schemas[i].schema), true);
        EXPECT_TRUE(ok) << schemas[i].extensao << ": " << valid.ObterErro().toStdString();
    }
}

// The check is not blind to the writer's output: a file of one kind does not
// pass another kind's schema.
TEST_F(RPSSchema, AFileDoesNotPassAnotherKindsSchema)
{
    TGerarXMLRPS gerador(QString::fromLatin1(Operadora), Competencia, FDb.Database());
    gerador.SetPasta(Pasta());
    gerador.GerarArquivoXML();
    TMVXMLValid valid;
    // Index 2 is the .RPE file, so an exclusion request is held against the inclusion schema.
    EXPECT_FALSE(valid.ValidFromFileXML(gerador.ArquivosGerados().value(2),
        QStringLiteral("qrc:/xsd/SolicitacaoInclusaoPrestador.xsd"), true));
}
