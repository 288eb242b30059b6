// One line (or a few) per case: what the importer accepts, and the exact
// message of each line it refuses.
#include "TImportaMovimentoCSVFixture.h"

#include "movimento/TImportaMovimentoCSV.h"

namespace {

using F = TImportaMovimentoCSVFixture;

// One row of the table in Casos(), which fills the members by position, so their order here
// matters. A refused case may stop after Erros: the two counts keep their zeros and are not
// compared when the import fails.
struct TCasoLinha
{
    // Becomes the last part of the test's name. Googletest needs it unique and made of ASCII
    // letters, digits or underscores, so the names carry no accents or blanks.
    std::string Nome;
    QStringList Linhas;
    bool Cabecalho = false;
    // One entry for each refused line, not for each message: when a line breaks several rules, its
    // messages share an entry.
    QStringList Erros;   // "Linha N: message"; empty: the file is accepted
    int Movimentos = 0;  // stored when accepted
    int Vinculos = 0;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TCasoLinha. Without it a failure would print the bytes of the struct.
void PrintTo(const TCasoLinha &caso, std::ostream *out)
{
    *out << caso.Nome;
}

QString Cnpj3()
{
    return F::Cnpj(3);
}

// It has 15 columns, the width of an inclusion. Read as data it therefore passes the layout check
// and fails on its values, which CabecalhoLidoComoDado relies on.
const QString Cabecalho = QStringLiteral(
    "Tipo;NossoNumero;IsencaoOnus;CNPJCPF;CNES;Municipio;Classificacao;RazaoSocial;Relacao;TipoContrato;"
    "Intermediaria;DtContrato;DtInicio;Disponibilidade;Urgencia");

// Most rows start from a good line and spoil one field with Campo, which counts fields from 1. The
// position depends on the kind of line: CNPJ/CPF, CNES and municipality are fields 4, 5 and 6 of
// an inclusion, but 2, 3 and 4 of an exclusion.
std::vector<TCasoLinha> Casos()
{
    // The provider shared by the base lines. Lines built from it have the same key, and the
    // duplicate messages below quote it.
    const QString c = Cnpj3();
    // Inclusion, 15 fields. Adding ";S;;;" brings it to 19, the width of an alteration, and it is
    // still accepted. The layout is judged in two steps: 10 fields fit no kind and get the general
    // message, while 8 fields are a known width but wrong for type I, so the message names the
    // inclusion. An empty municipality passes here, though an exclusion refuses it.
    const QString i = F::LinhaInclusao(c);
    // Alteration, 19 fields. Field 16 says whether fields 17 to 19 hold a second key: with "S"
    // they are read, with "N" even "XYZ" as municipality in field 19 passes.
    const QString a = F::LinhaAlteracao(c);
    // Exclusion, 4 fields. With type " E" the line is no longer taken as one: field 3, the CNES
    // 1234567, is checked as the exemption, and field 4, the municipality 3550308, as a CNPJ/CPF,
    // where 7 digits are neither 11 nor 14. The type is not trimmed, hence the two blanks before
    // the E in the message.
    const QString e = F::LinhaExclusao(c);
    // Linking, 8 fields, ending in plan type and plan code. Linkings with the same key add up to
    // one movement, so three lines give 1 movement and 3 links, and an inclusion followed by a
    // linking gives 1 and 1. An exclusion after a linking of the same key is a duplicate instead.
    const QString v = F::LinhaVinculacao(c);
    // Separates the messages of one line inside a single entry of Erros; the order of the messages
    // is part of what is compared.
    const QString crlf = QStringLiteral("\r\n");
    // Some values sit at a limit. 99999999999 is all digits but does not fit a 32-bit integer, and
    // gets the same message as text. The overlong line has 2 + 71680 characters against a maximum
    // of 65536. The type of movement may be in lower case, but the plan type may not.
    // QString(e).replace works on a copy, because replace changes the string it is called on and e
    // is const.
    return {
        { "InclusaoValida", { i }, false, {}, 1, 0 },
        { "InclusaoComCPF", { F::LinhaInclusao(F::Cpf(7)) }, false, {}, 1, 0 },
        { "InclusaoTipoMinusculo", { F::Campo(i, 1, "i") }, false, {}, 1, 0 },
        { "InclusaoSemMunicipio", { F::Campo(i, 6, "") }, false, {}, 1, 0 },
        { "InclusaoCom19Campos", { i + ";S;;;" }, false, {}, 1, 0 },
        { "AlteracaoSoComChave", { a }, false, {}, 1, 0 },
        { "AlteracaoComChaveAtual",
          { F::Campo(F::Campo(F::Campo(F::Campo(a, 16, "S"), 17, F::Cnpj(4)), 18, "7654321"), 19, "4106902") },
          false, {}, 1, 0 },
        { "AlteracaoChaveAtualNaoLidaSemS", { F::Campo(F::Campo(a, 16, "N"), 19, "XYZ") }, false, {}, 1, 0 },
        { "ExclusaoValida", { e }, false, {}, 1, 0 },
        { "VinculacaoValida", { v }, false, {}, 1, 1 },
        { "VinculacaoPlanoSCPA", { F::LinhaVinculacao(c, "SCPA", "P01") }, false, {}, 1, 1 },
        { "TresVinculacoesUmMovimento",
          { v, F::LinhaVinculacao(c, "RPS", "100000002"), F::LinhaVinculacao(c, "RPS", "100000003") }, false, {}, 1,
          3 },
        { "InclusaoDepoisVinculacaoDoMesmo", { i, v }, false, {}, 1, 1 },
        { "CabecalhoPulado", { Cabecalho, i }, true, {}, 1, 0 },
        { "LinhasEmBrancoEVazias", { "", i, "   ", ";;;;;;;", " ; ; ", QString(e).replace(c, F::Cnpj(5)) }, false, {}, 2, 0 },
        { "CabecalhoLidoComoDado",
          { Cabecalho, i },
          false,
          { "Linha 1: CNPJ/CPF inválido, deve conter 11 ou 14 dígitos." + crlf
            + "Número GRU inválido, deveria conter somente caracteres numéricos:NossoNumero" + crlf
            + "O tipo de movimento informado é inválido: TIPO" } },
        { "IsencaoNumerica",
          { F::Campo(i, 3, "1") },
          false,
          { "Linha 1: Insenção de Onus inválido, deve conter apenas caracteres Alfanuméricos. Informado: 1" } },
        { "CNPJComLetra",
          { F::Campo(i, 4, "1122233300018X") },
          false,
          { "Linha 1: CNPJ/CPF inválido, deveria conter somente caracteres numéricos:1122233300018X" } },
        { "CNPJCurto", { F::Campo(i, 4, "112223330001") }, false,
          { "Linha 1: CNPJ/CPF inválido, deve conter 11 ou 14 dígitos." } },
        { "CNPJDeExclusaoNoCampo2", { F::Campo(e, 2, "12.345") }, false,
          { "Linha 1: CNPJ/CPF inválido, deve conter 11 ou 14 dígitos." } },
        { "GRUComLetra", { F::Campo(i, 2, "12A") }, false,
          { "Linha 1: Número GRU inválido, deveria conter somente caracteres numéricos:12A" } },
        { "VariasMensagensNumaLinha",
          { F::Campo(F::Campo(v, 3, "7"), 2, "X1") },
          false,
          { "Linha 1: Insenção de Onus inválido, deve conter apenas caracteres Alfanuméricos. Informado: 7" + crlf
            + "Número GRU inválido, deveria conter somente caracteres numéricos:X1" } },
        { "ExclusaoIgnoraIsencaoEGRU", { e }, false, {}, 1, 0 },
        { "QuantidadeDeCamposErrada",
          { i, F::LinhaInclusao(F::Cnpj(5)), F::LinhaInclusao(F::Cnpj(6)), F::LinhaInclusao(F::Cnpj(8)),
            F::LinhaInclusao(F::Cnpj(9)), F::LinhaInclusao(F::Cnpj(10)), "I;1;2;3;4;5;6;7;8;9" },
          false,
          { "Linha 7: Layout do arquivo para linha 7 está incorreto. Deveria ter 15, 19, 8 ou 4 campos, contém 10" } },
        { "InclusaoCurta", { "I;;N;" + c + ";1234567;3550308;RPS;1" }, false,
          { "Linha 1: Layout do arquivo para linha 1 está incorreto. Uma linha de Inclusão deveria ter 15 campos, "
            "contém 8" } },
        { "AlteracaoCom15Campos", { F::LinhaInclusao(c).replace(0, 1, "A") }, false,
          { "Linha 1: Layout do arquivo para linha 1 está incorreto. Uma linha de Alteração deveria ter 19 campos, "
            "contém 15" } },
        { "VinculacaoCom4Campos", { "V;" + c + ";1234567;3550308" }, false,
          { "Linha 1: Layout do arquivo para linha 1 está incorreto. Uma linha de Vinculação deveria ter 8 campos, "
            "contém 4" } },
        { "MunicipioDeExclusaoNaoNumerico", { F::Campo(e, 4, "35503O8") }, false,
          { "Linha 1: Código Município inválido, deve conter somente números. Informado: 35503O8" } },
        { "MunicipioDeExclusaoVazio", { F::Campo(e, 4, "") }, false,
          { "Linha 1: Código Município inválido, deve conter somente números. Informado: " } },
        { "MunicipioDeInclusaoNaoNumerico", { F::Campo(i, 6, "Sao Paulo") }, false,
          { "Linha 1: Código Município inválido, deve conter somente números. Informado: Sao Paulo" } },
        { "MunicipioGrandeDemais", { F::Campo(v, 6, "99999999999") }, false,
          { "Linha 1: Código Município inválido, deve conter somente números. Informado: 99999999999" } },
        { "DataInexistente", { F::Campo(i, 12, "31/02/2010") }, false, { "Linha 1: Data inválida: 31/02/2010" } },
        { "DataEmOutroFormato", { F::Campo(i, 13, "2010-03-01") }, false, { "Linha 1: Data inválida: 2010-03-01" } },
        { "TipoDesconhecido", { F::Campo(i, 1, "X") }, false,
          { "Linha 1: O tipo de movimento informado é inválido: X" } },
        // Not an exclusion: the columns are checked as those of the other kinds.
        { "TipoComEspaco",
          { F::Campo(e, 1, " E") },
          false,
          { "Linha 1: Insenção de Onus inválido, deve conter apenas caracteres Alfanuméricos. Informado: 1234567"
            + crlf + "CNPJ/CPF inválido, deve conter 11 ou 14 dígitos." + crlf
            + "O tipo de movimento informado é inválido:  E" } },
        { "RegraDoMovimento", { F::Campo(i, 7, "9") }, false,
          { "Linha 1: Classificação inválida, valores aceitos 1, 2 ou 3, informado: 9" } },
        { "RegrasComVariosAlertas",
          { F::Campo(F::Campo(i, 14, "X"), 15, "Z") },
          false,
          { "Linha 1: Disponibilidade Serviço inválida, valores aceitos T (Total) P (Parcial). Informado: X" + crlf
            + "Urgência Emergência inválida, Valores aceitos S (Sim) N (Não). Informado: Z" } },
        { "InclusaoRepetida",
          { i, QString(e).replace(c, F::Cnpj(5)), i },
          false,
          { "Linha 3: Campos chaves duplicados." + crlf + crlf + "CNPJ/CPF: " + c + crlf + "CNES: 1234567" + crlf
            + "Municipio: 3550308" + crlf + "Linha anterior: 1" } },
        { "ExclusaoDepoisDeVinculacao",
          { v, e },
          false,
          { "Linha 2: Campos chaves duplicados." + crlf + crlf + "CNPJ/CPF: " + c + crlf + "CNES: 1234567" + crlf
            + "Municipio: 3550308" + crlf + "Linha anterior: 1" } },
        { "PlanoDesconhecido", { F::LinhaVinculacao(c, "RPS", "123") }, false, { "Linha 1: Plano não cadastrado" } },
        { "PlanoDeOutraOperadora", { F::LinhaVinculacao(c, "RPS", "999999999") }, false,
          { "Linha 1: Plano não cadastrado" } },
        { "TipoDePlanoEmMinusculas", { F::LinhaVinculacao(c, "rps", "100000001") }, false,
          { "Linha 1: Plano não cadastrado" } },
        { "LinhaLongaDemais", { i, "E;" + QString(70 * 1024, QLatin1Char('1')) }, false,
          { "Linha 2: A linha 2 excede o tamanho máximo de 65536 caracteres e não pode ser importada." } },
        { "TodosOsErrosListados",
          { F::Campo(i, 3, "1"), F::Campo(e, 4, "X"), "E;1", F::LinhaVinculacao(c, "RPS", "1") },
          false,
          { "Linha 1: Insenção de Onus inválido, deve conter apenas caracteres Alfanuméricos. Informado: 1",
            "Linha 2: Código Município inválido, deve conter somente números. Informado: X",
            "Linha 3: Layout do arquivo para linha 3 está incorreto. Deveria ter 15, 19, 8 ou 4 campos, contém 2",
            "Linha 4: Plano não cadastrado" } },
    };
}

class TImportaMovimentoCSVLinhaTest : public TImportaMovimentoCSVFixture,
                                      public ::testing::WithParamInterface<TCasoLinha>
{
};

TEST_P(TImportaMovimentoCSVLinhaTest, AceitaOuListaOErroDeCadaLinha)
{
    const TCasoLinha &caso = GetParam();
    // Taken before the import, to prove that a refused file stores nothing, not even the good
    // lines that came before the bad one.
    const QList<QVariantList> antes = Conteudo();

    TImportaMovimentoCSV importa;
    importa.SetPrimeiraLinhaCabecalho(caso.Cabecalho);
    const bool importou = importa.ImportarArquivo(Arquivo(caso.Linhas));

    // A refused file still counts as opened and not as cancelled, so a caller can tell the three
    // outcomes apart.
    EXPECT_TRUE(importa.ArquivoAberto());
    EXPECT_FALSE(importa.Cancelado());
    // Compares the whole list, so a missing, extra or reordered error fails the case too.
    EXPECT_EQ(Textos(importa), caso.Erros);
    // The result has to agree with the list: true exactly when no error is expected.
    EXPECT_EQ(importou, caso.Erros.isEmpty());
    if (importou) {
        EXPECT_EQ(Movimentos(), caso.Movimentos);
        EXPECT_EQ(Vinculos(), caso.Vinculos);
        // Counts movements and not lines: TresVinculacoesUmMovimento reads three lines and expects
        // 1 here and 3 links below.
        EXPECT_EQ(importa.QuantidadeImportada(), caso.Movimentos);
        EXPECT_EQ(importa.QuantidadeVinculos(), caso.Vinculos);
    } else {
        EXPECT_EQ(Conteudo(), antes);
        EXPECT_EQ(importa.QuantidadeImportada(), 0);
    }
}

// The lambda names each test after its case, so that one row can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Linhas, TImportaMovimentoCSVLinhaTest, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<TCasoLinha> &info) { return info.param.Nome; });

} // namespace
