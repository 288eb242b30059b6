/*
 * Runs the provider import over short files built from a table of cases and compares the resulting
 * error list with what each case expects. Casos supplies the table and P builds provider lines
 * that are sound except for the field under test. The parameterised test writes the file, imports
 * it in replace mode, then checks counts exactly and messages as substrings. The expected error
 * count also settles the outcome, since a single error keeps even the good first line out of the
 * register.
 */
#include "TImportaCadastroFixture.h"
#include "prestador/TImportaPrestador.h"

#include <QRegularExpression>

// Each case: the lines after one good provider line, and what the error list
// must hold. A case with errors stores nothing; one with only warnings stores.
namespace
{

// Counts are of list entries, not of messages: TooShortProviderLine expects 2 errors but 3 texts,
// because one entry can join several failures of its line. Mensagens may also stay empty, and then
// only the counts are checked.
struct TCasoLinha {
    const char *Nome;
    QStringList Linhas;
    int Erros;
    int Avisos;
    QStringList Mensagens; // each must be in some entry's message
};

// GoogleTest finds this overload through the namespace of its argument and prints the case name
// instead of a byte dump, so it has to stay in the same namespace as TCasoLinha.
void PrintTo(const TCasoLinha &caso, std::ostream *os)
{
    *os << caso.Nome;
}

const QString Bom = QStringLiteral("11222333000181");
const QString NL = QStringLiteral("\r\n");

// The defaults describe a hospital with a direct contract and both dates filled in, which passes
// the rules. A case overrides just the field it wants refused, so no other failure adds to its
// counts.
QString P(const QString &cnpjcpf, const QString &cnes, const QString &municipio,
    const QString &razao, const QString &resto = QStringLiteral("C;D;;10/01/2010;15/01/2010;T;S"),
    const QString &classificacao = QStringLiteral("1"))
{
    // The classification is the last parameter but the fifth field of the line. With the defaults
    // a line reads P;11444777000161;7654321;3550308;1;name;C;D;;10/01/2010;15/01/2010;T;S. The
    // six-argument form of arg replaces in a single pass, so a percent sign inside a value is not
    // taken for a place marker.
    return QStringLiteral("P;%1;%2;%3;%4;%5;%6")
        .arg(cnpjcpf, cnes, municipio, classificacao, razao, resto);
}

// Record and plan types are matched exactly: "p", " P" and "rps" do not count as P and RPS. A link
// must come after its provider in the file. One bad field can cost two errors: 31/02/2010 fails as
// a date and then also fails the rule that wants a contract later than 07/07/2003. The number
// 355030812345 has only digits but exceeds a 32-bit integer, and must be reported as an unknown
// municipality rather than read as an empty one.
std::vector<TCasoLinha> Casos()
{
    const QString razao = QStringLiteral("CLINICA BOA SAUDE LTDA");
    return {
        { "LinkToBothPlanKinds",
            { QStringLiteral("V;11222333000181;1234567;3550308;RPS;123456"),
                QStringLiteral("V;11222333000181;1234567;3550308;SCPA;OURO-1") },
            0, 0, {} },
        { "LinkByCnesWhenCnpjIsEmpty", { QStringLiteral("V;;1234567;3550308;RPS;123456") }, 0, 0,
            {} },
        { "OtherRecordTypesArePassedOver",
            { QStringLiteral("p;1;2;3"),
                QStringLiteral(" P;11444777000161;7654321;3550308;1;X;C;D;;;;T;S"),
                QStringLiteral("X;qualquer coisa"), QStringLiteral("TipoRegistro;CNPJCPF;CNES") },
            0, 0, {} },
        { "CompanyNameOfSeventyCharactersIsCutWithAWarning",
            { P(QStringLiteral("11444777000161"), QStringLiteral("7654321"),
                QStringLiteral("3550308"),
                QStringLiteral("CLINICA ") + QString(62, QLatin1Char('A'))) },
            0, 1,
            { QStringLiteral("O valor informado para o campo  RazaoSocial contém um tamanho maior "
                             "que o permitido.") } },
        { "CnpjWithALetterComesWithTheRuleFailure",
            { P(QStringLiteral("1122233300A18"), QStringLiteral("7654321"),
                QStringLiteral("3550308"), razao) },
            2, 0,
            { QStringLiteral("O campo  CNPJCPF deve conter apenas caracteres alfanuméricos.") + NL
                    + QStringLiteral("Informado: 1122233300A18"),
                QStringLiteral(
                    "CNPJ/CPF inválido, deveria conter somente caracteres numéricos:1122233300A18")
                    + NL + QStringLiteral("CNPJ ou CPF inválido: deve ter tamanho 11 ou 14") } },
        { "NonNumericMunicipalityIsALineError",
            { P(QStringLiteral("11444777000161"), QStringLiteral("7654321"),
                QStringLiteral("35503X8"), razao) },
            1, 0,
            { QStringLiteral("O campo  MunicipioID deve conter somente números de 0 a 9.") + NL
                + QStringLiteral("Valor informado: 35503X8") } },
        { "UnknownMunicipality",
            { P(QStringLiteral("11444777000161"), QStringLiteral("7654321"),
                QStringLiteral("9999999"), razao) },
            1, 0, { QStringLiteral("Código Município inválido. Informado: 9999999") } },
        { "MunicipalityTooLargeForItsColumnIsNotTakenAsNone",
            { P(QStringLiteral("11444777000161"), QStringLiteral("7654321"),
                QStringLiteral("355030812345"), razao) },
            1, 0, { QStringLiteral("Código Município inválido. Informado: 355030812345") } },
        { "DateThatDoesNotExist",
            { P(QStringLiteral("11444777000161"), QStringLiteral("7654321"),
                QStringLiteral("3550308"), razao,
                QStringLiteral("C;D;;31/02/2010;15/01/2010;T;S")) },
            2, 0,
            { QStringLiteral("O campo  DTContratualizacao não contém uma data válida.") + NL
                    + QStringLiteral("Valor informado: 31/02/2010"),
                QStringLiteral("Quando a classificação for 1 (Assistência Hospitalar), a data de "
                               "contratualização deve ser "
                               "superior a 07/07/2003.") } },
        { "OwnProviderWithIntermediary",
            { P(QStringLiteral("11444777000161"), QStringLiteral("7654321"),
                QStringLiteral("3550308"), razao, QStringLiteral("P;;417505;;15/01/2010;T;S")) },
            1, 0,
            { QStringLiteral("Registro ANS Intermediária. Não permitido quando Relação Operadora "
                             "igual P (Próprio) ou "
                             "Tipo Contratualização igual D (Direto)") } },
        { "TooShortProviderLine", { QStringLiteral("P;11444777000161;7654321") }, 2, 0,
            { QStringLiteral("O campo  MunicipioID deve conter somente números de 0 a 9."),
                QStringLiteral("Classificação inválida, valores aceitos 1, 2 ou 3, informado: "),
                QStringLiteral("Data Início Prestação Serviço. Obrigatório o preenchimento.") } },
        { "LinkBeforeItsProvider",
            { QStringLiteral("V;11444777000161;7654321;3550308;RPS;123456"),
                P(QStringLiteral("11444777000161"), QStringLiteral("7654321"),
                    QStringLiteral("3550308"), razao) },
            1, 0,
            { QStringLiteral("Não existe Prestador cadastrado para o plano que deseja vincular:")
                + NL + QStringLiteral("CNPJ/CPF: 11.444.777/0001-61") + NL
                + QStringLiteral("CNES: 7654321") + NL + QStringLiteral("Município: 3550308") + NL
                + NL + QStringLiteral("Plano: 123456       Tipo: RPS") } },
        { "LinkOfAnUnknownPersonIsShownWithTheCpfMask",
            { QStringLiteral("V;52998224725;;3550308;SCPA;OURO-1") }, 1, 0,
            { QStringLiteral("CNPJ/CPF: 529.982.247-25") + NL + QStringLiteral("CNES: ") + NL } },
        { "LinkWithNeitherCnpjNorCnes", { QStringLiteral("V;;;3550308;RPS;123456") }, 1, 0,
            { QStringLiteral(
                "Não existe Prestador cadastrado para o plano que deseja vincular:") } },
        { "PlanTheOperatorDoesNotHave",
            { QStringLiteral("V;11222333000181;1234567;3550308;RPS;777") }, 1, 0,
            { QStringLiteral("O plano informado não está cadastrado nessa operadora. Informado "
                             "Tipo Plano: RPS código: 777") } },
        { "PlanTypeComparedExactly",
            { QStringLiteral("V;11222333000181;1234567;3550308;rps;123456") }, 1, 0,
            { QStringLiteral("Informado Tipo Plano: rps código: 123456") } },
        { "TooShortLinkLine", { QStringLiteral("V;11222333000181") }, 1, 0,
            { QStringLiteral("O plano informado não está cadastrado nessa operadora. Informado "
                             "Tipo Plano:  código: ") } },
        { "LinkWithNonNumericMunicipality",
            { QStringLiteral("V;11222333000181;1234567;SP;RPS;123456") }, 1, 0,
            { QStringLiteral("O campo  MunicipioID deve conter somente números de 0 a 9.") } },
    };
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base and make the class ambiguous.
class ImportaPrestadorLinha : public TImportaCadastroFixture,
                              public ::testing::WithParamInterface<TCasoLinha>
{
};

TEST_P(ImportaPrestadorLinha, ErrorListAndOutcome)
{
    const TCasoLinha &caso = GetParam();
    // Gives the link cases a provider to find, and keeps files without another provider line from
    // being refused for having none.
    QStringList linhas { LinhaP(Bom, QStringLiteral("1234567")) };
    linhas.append(caso.Linhas);
    const QString arquivo = Arquivo(linhas);

    TImportaPrestador importa;
    importa.SetExcluirPrestadores(true);
    // True means that the run reached its end, not that the file was accepted, so this holds for
    // the refused cases as well.
    ASSERT_TRUE(importa.Importar(arquivo, false));

    const TQBFWImportaErro &erros = importa.GetErros();
    QStringList mensagens;
    for (const TQBFWImportaErroLinha &linha : erros.GetDataset()) {
        mensagens.append(linha.Mensagem);
        EXPECT_GE(linha.LinhaNumero, 2) << linha.Mensagem.toStdString();
        EXPECT_EQ(linha.LinhaConteudo, linhas.at(linha.LinhaNumero - 1));
    }
    EXPECT_EQ(erros.GetErrorsCount(), caso.Erros)
        << mensagens.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(erros.GetAlertsCount(), caso.Avisos)
        << mensagens.join(QStringLiteral("\n---\n")).toStdString();
    for (const QString &esperada : caso.Mensagens) {
        // A substring is enough, so a case can name one failure out of an entry that joins
        // several.
        const bool achou = std::any_of(mensagens.cbegin(), mensagens.cend(),
            [&esperada](const QString &m) { return m.contains(esperada); });
        EXPECT_TRUE(achou) << "falta: " << esperada.toStdString() << "\nem:\n"
                           << mensagens.join(QStringLiteral("\n---\n")).toStdString();
    }
    EXPECT_EQ(importa.Gravado(), caso.Erros == 0);
    EXPECT_EQ(Sql().Count(QStringLiteral("Prestador")) > 0, caso.Erros == 0);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, which binds the Nome of each new case.
INSTANTIATE_TEST_SUITE_P(Linhas, ImportaPrestadorLinha, ::testing::ValuesIn(Casos()),
    [](const ::testing::TestParamInfo<TCasoLinha> &info) { return std::string(info.param.Nome); });

} // namespace
