// Files that are not what the importer expects: each gives line errors or a
// clear message, never a crash, and never stores part of itself nor touches
// the movements already there. Encodings and line ends are read alike.
#include "TImportaMovimentoCSVFixture.h"

#include "movimento/TImportaMovimentoCSV.h"

#include <QDir>
#include <QRandomGenerator>

namespace {

using F = TImportaMovimentoCSVFixture;

// The fixed seed yields the same 8192 bytes on every run, so a failure can be reproduced. Values
// span 0 to 255, so NUL bytes, quotes and line breaks can all turn up.
QByteArray Lixo()
{
    QRandomGenerator gerador(20240101);
    QByteArray bytes(8192, '\0');
    for (char &b : bytes)
        b = static_cast<char>(gerador.bounded(256));
    return bytes;
}

// The line end goes between lines and not after the last one; a caller that wants a closing line
// end adds an empty string to the list.
QByteArray BytesDe(const QStringList &linhas, const char *fimDeLinha = "\r\n")
{
    return linhas.join(QString::fromLatin1(fimDeLinha)).toLatin1();
}

// An empty PrimeiroErro means the exact text is not compared, only that some error exists, as for
// the random bytes.
struct TCasoArquivo
{
    std::string Nome;
    QByteArray Bytes;
    QString PrimeiroErro; // "Linha N: message" of the first error row
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of a dump of the object.
void PrintTo(const TCasoArquivo &caso, std::ostream *out)
{
    *out << caso.Nome;
}

std::vector<TCasoArquivo> CasosRuins()
{
    const QString i = F::LinhaInclusao(F::Cnpj(3));
    // The open quote in field 8 swallows the delimiters after it, so 7 fields plus that one make
    // the 8 reported. In Utf8Invalido the byte C3 starts a two-byte sequence, but the letter O
    // that follows is no continuation byte. A header without its option is read as a four-field
    // movement line and fails the field rules. The last case holds one valid line, which must not
    // be stored either.
    return {
        { "BinarioAleatorio", Lixo(), {} },
        { "AspasDesbalanceadas", BytesDe({ F::Campo(i, 8, "\"CLINICA;BOA") }),
          "Linha 1: Layout do arquivo para linha 1 está incorreto. Uma linha de Inclusão deveria ter 15 campos, contém "
          "8" },
        { "SoDelimitadores", BytesDe({ ";;;;", ";", " ; ; ;" }),
          "Linha 0: O arquivo não contém nenhum movimento para importar." },
        { "Vazio", QByteArray(), "Linha 0: O arquivo não contém nenhum movimento para importar." },
        { "SoMarcaUTF8", QByteArray("\xEF\xBB\xBF"), "Linha 0: O arquivo não contém nenhum movimento para importar." },
        { "Utf8Invalido", "\xEF\xBB\xBF" + F::Campo(i, 8, "CLINICA S@O JOAO").toLatin1().replace('@', '\xC3'),
          "Linha 1: A linha 1 contém bytes que não são texto UTF-8 válido e não pode ser importada. Salve o "
          "arquivo com a codificação UTF-8 (ou Windows-1252, sem a marca UTF-8) e importe-o novamente." },
        { "SoCabecalhoSemOpcao", BytesDe({ "Tipo;CNPJCPF;CNES;Municipio" }),
          "Linha 1: CNPJ/CPF inválido, deve conter 11 ou 14 dígitos.\r\nNúmero GRU inválido, deveria conter somente "
          "caracteres numéricos:CNPJCPF\r\nO tipo de movimento informado é inválido: TIPO" },
        { "UmaLinhaBoaEntreRuins", BytesDe({ "lixo", i, "mais;lixo" }),
          "Linha 1: Layout do arquivo para linha 1 está incorreto. Deveria ter 15, 19, 8 ou 4 campos, contém 1" },
    };
}

// Each parameter pairs a file with the SetExcluirDados flag, so the 8 files make 16 tests.
class TImportaMovimentoCSVArquivoRuimTest : public F,
                                            public ::testing::WithParamInterface<std::tuple<TCasoArquivo, bool>>
{
};

TEST_P(TImportaMovimentoCSVArquivoRuimTest, ListaErrosENaoMexeNoQueHavia)
{
    const auto &[caso, excluirDados] = GetParam();
    // One movement with a plan link sits in the current competence and one in another, so a
    // deletion in either place, or of the link, changes the snapshot taken next.
    InserirMovimento(500, Competencia, QStringLiteral("E"), Cnpj(20), PlanoRPS1);
    InserirMovimento(501, OutraCompetencia, QStringLiteral("E"), Cnpj(21));
    const QList<QVariantList> antes = Conteudo();

    TImportaMovimentoCSV importa;
    importa.SetExcluirDados(excluirDados);
    EXPECT_FALSE(importa.ImportarArquivo(ArquivoBytes(caso.Bytes)));

    // Bad content still counts as an opened file; that separates these cases from a path that
    // cannot be opened.
    EXPECT_TRUE(importa.ArquivoAberto());
    EXPECT_FALSE(importa.Cancelado());
    // This has to stop the test on failure, because first() below needs a non-empty list.
    ASSERT_TRUE(importa.Erros().HasError());
    if (!caso.PrimeiroErro.isEmpty()) {
        EXPECT_EQ(Textos(importa).first(), caso.PrimeiroErro);
    }
    // Also holds with excluirDados true: a rejected file must not cost the user the movements it
    // was meant to replace.
    EXPECT_EQ(Conteudo(), antes);
}

INSTANTIATE_TEST_SUITE_P(Arquivos, TImportaMovimentoCSVArquivoRuimTest,
                         ::testing::Combine(::testing::ValuesIn(CasosRuins()), ::testing::Bool()),
                         [](const auto &info) {
                             // Gives names such as "Vazio_Substituindo". GoogleTest requires them
                             // to be unique and free of spaces and punctuation, so a new case
                             // needs a plain Nome.
                             return std::get<0>(info.param).Nome
                                 + (std::get<1>(info.param) ? "_Substituindo" : "_Continuando");
                         });

class TImportaMovimentoCSVArquivoTest : public F
{
protected:
    // Looks only for Cnpj(3), so a test must import its line under that number.
    QString RazaoGravada() const
    {
        return Sql().Scalar(QStringLiteral("select RazaoSocial from Movimento where CNPJCPF = ?"), { Cnpj(3) })
            .toString();
    }
};

TEST_F(TImportaMovimentoCSVArquivoTest, ArquivoInexistenteDizPorqueENaoAbre)
{
    InserirMovimento(500, Competencia, QStringLiteral("E"), Cnpj(20));
    const QList<QVariantList> antes = Conteudo();
    const QString nome = FPasta.filePath(QStringLiteral("nao-existe.csv"));

    TImportaMovimentoCSV importa;
    // Replacement is switched on to show that a failed opening happens before anything is deleted.
    importa.SetExcluirDados(true);
    EXPECT_FALSE(importa.ImportarArquivo(nome));

    EXPECT_FALSE(importa.ArquivoAberto());
    EXPECT_EQ(importa.MensagemErro(), QStringLiteral("O arquivo não existe ") + nome);
    // A failure to open is reported through MensagemErro; the row list stays for problems inside
    // the file.
    EXPECT_FALSE(importa.Erros().HasError());
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(TImportaMovimentoCSVArquivoTest, PastaNoLugarDoArquivoNaoAbre)
{
    TImportaMovimentoCSV importa;
    EXPECT_FALSE(importa.ImportarArquivo(FPasta.path()));
    EXPECT_FALSE(importa.ArquivoAberto());
    // Only the presence of a message is required here, not its wording.
    EXPECT_FALSE(importa.MensagemErro().isEmpty());
    EXPECT_EQ(Movimentos(), 0);
}

TEST_F(TImportaMovimentoCSVArquivoTest, UTF8ComMarcaGuardaOsAcentosEImportaAPrimeiraLinha)
{
    // The mark comes right before the type letter "I". If it were left in the first field, the
    // type would not be recognised and this single line would be refused.
    const QString linha = Campo(LinhaInclusao(Cnpj(3)), 8, QStringLiteral("CLÍNICA SÃO JOSÉ LTDA"));
    TImportaMovimentoCSV importa;
    ASSERT_TRUE(importa.ImportarArquivo(ArquivoBytes(QByteArray("\xEF\xBB\xBF") + linha.toUtf8())))
        << Textos(importa).join('\n').toStdString();
    EXPECT_EQ(RazaoGravada(), QStringLiteral("CLÍNICA SÃO JOSÉ LTDA"));
}

TEST_F(TImportaMovimentoCSVArquivoTest, Windows1252GuardaOsAcentos)
{
    // The accented letters used here have the same byte in Latin-1 and Windows-1252, so toLatin1()
    // produces a genuine Windows-1252 file.
    const QString linha = Campo(LinhaInclusao(Cnpj(3)), 8, QStringLiteral("CLÍNICA SÃO JOSÉ LTDA"));
    TImportaMovimentoCSV importa;
    ASSERT_TRUE(importa.ImportarArquivo(ArquivoBytes(linha.toLatin1())))
        << Textos(importa).join('\n').toStdString();
    EXPECT_EQ(RazaoGravada(), QStringLiteral("CLÍNICA SÃO JOSÉ LTDA"));
}

TEST_F(TImportaMovimentoCSVArquivoTest, FinsDeLinhaCRLFELFDaoOMesmoResultado)
{
    // The empty last item makes the file end with a line end, which must not count as a fourth
    // movement.
    const QStringList linhas { LinhaInclusao(Cnpj(3)), LinhaExclusao(Cnpj(4)), LinhaVinculacao(Cnpj(5)), "" };
    QList<QVariantList> resultados;
    for (const char *fim : { "\r\n", "\n" }) {
        // Each run starts from an empty table, otherwise the second would also read back the rows
        // of the first.
        Sql().Exec(QStringLiteral("delete from Movimento"));
        TImportaMovimentoCSV importa;
        ASSERT_TRUE(importa.ImportarArquivo(ArquivoBytes(BytesDe(linhas, fim))))
            << Textos(importa).join('\n').toStdString();
        EXPECT_EQ(importa.QuantidadeImportada(), 3);
        // The keys grow from one run to the next; the rest must be equal.
        QList<QVariantList> linhasGravadas = Sql().Rows(QStringLiteral(
            "select TipoMovimento_ID, CNPJCPF, CNES, Municipio_ID from Movimento order by Movimento_ID"));
        // Each result is one flat list: the row count, then the values of every row. Three rows of
        // four columns give 13 values, so one comparison covers both count and content.
        resultados << QVariantList { QVariant::fromValue(linhasGravadas.size()) };
        for (const QVariantList &l : linhasGravadas)
            resultados.last() += l;
    }
    EXPECT_EQ(resultados.at(0), resultados.at(1));
}

TEST_F(TImportaMovimentoCSVArquivoTest, NumerosDeLinhaContamCabecalhoEBrancos)
{
    TImportaMovimentoCSV importa;
    importa.SetPrimeiraLinhaCabecalho(true);
    EXPECT_FALSE(importa.ImportarArquivo(
        Arquivo({ "Tipo;CNPJCPF;CNES;Municipio", "", LinhaExclusao(Cnpj(3)), "  ", Campo(LinhaExclusao(Cnpj(4)), 3, "12") })));
    EXPECT_EQ(Textos(importa), QStringList { "Linha 5: Código CNES inválido, deve conter 7 dígitos, informado 12" });
    ASSERT_EQ(importa.Erros().GetDataset().size(), 1);
    EXPECT_EQ(importa.Erros().GetDataset().first().LinhaConteudo, Campo(LinhaExclusao(Cnpj(4)), 3, "12"));
}

} // namespace
