// The movement import wizard's steps without windows: options remembered per
// operator, file checks, filters, the deletion warning and when errors show.
#include "TImportaMovimentoCSVFixture.h"

#include "movimento/TImportaMovimentoOpcoes.h"

#include <QDir>
#include <QFile>

namespace {

using Opcoes = TImportaMovimentoOpcoes;
using Formato = TImportaMovimentoOpcoes::TFormato;

class TImportaMovimentoOpcoesTest : public TImportaMovimentoCSVFixture
{
protected:
    // Returns the operator's row as text, with '|' between columns and NULL written out, or an
    // empty string when there is no row. The municipality is included only to show whether Salvar
    // touches a column that is not its own.
    QString Linha(const QString &operadora) const
    {
        return Linhas(QStringLiteral("select PastaArqMovimento, PLinhaCabecalhoMovimento, Municipio_ID "
                                     "from OperadoraOpcao where Operadora_ID = ?"),
                      { operadora })
            .join(QLatin1Char('/'));
    }
};

TEST_F(TImportaMovimentoOpcoesTest, OperadoraSemOpcoesComecaVazia)
{
    Opcoes opcoes(QString::fromLatin1(Operadora));
    // An operator without a row is not an error: the options keep an empty folder and no header
    // line.
    opcoes.Carregar();
    EXPECT_EQ(opcoes.PastaArqMovimento(), QString());
    EXPECT_FALSE(opcoes.PrimeiraLinhaCabecalho());
}

TEST_F(TImportaMovimentoOpcoesTest, SalvarCriaALinhaDaOperadoraEDepoisSoAtualizaOsDoisCampos)
{
    const QString arquivo = Arquivo({ LinhaExclusao(Cnpj(3)) });
    // Salvar receives the path of the file but stores only its folder, written with the separators
    // of the platform.
    const QString pasta = QDir::toNativeSeparators(FPasta.path());

    Opcoes(QString::fromLatin1(Operadora)).Salvar(arquivo, true);
    EXPECT_EQ(Linha(Operadora), pasta + "|S|NULL");

    // Fills a column that Salvar does not handle. If the second save replaced the row instead of
    // updating two fields, this value would be lost.
    Sql().Exec(QStringLiteral("update OperadoraOpcao set Municipio_ID = ? where Operadora_ID = ?"),
               { SaoPaulo, Operadora });
    Opcoes(QString::fromLatin1(Operadora)).Salvar(arquivo, false);
    EXPECT_EQ(Linha(Operadora), pasta + "|N|3550308");
    EXPECT_TRUE(Linha(OutraOperadora).isEmpty());

    // A new object, so the values can only come from the database and not from what an earlier one
    // remembered.
    Opcoes lidas(QString::fromLatin1(Operadora));
    lidas.Carregar();
    EXPECT_EQ(lidas.PastaArqMovimento(), pasta);
    EXPECT_FALSE(lidas.PrimeiraLinhaCabecalho());
}

TEST_F(TImportaMovimentoOpcoesTest, CabecalhoLidoComoSimNao)
{
    // Only "S" in either case means yes. Any other text, the empty one included, counts as no.
    for (const char *valor : { "S", "s", "N", "X", "" }) {
        // Creates the row on the first pass and updates it on the next ones, so the loop needs no
        // clean-up between values.
        Sql().Exec(QStringLiteral("update or insert into OperadoraOpcao (Operadora_ID, PLinhaCabecalhoMovimento) "
                                  "values (?, ?) matching (Operadora_ID)"),
                   { Operadora, valor });
        Opcoes opcoes(QString::fromLatin1(Operadora));
        opcoes.Carregar();
        const bool sim = QByteArray(valor).toUpper() == "S";
        EXPECT_EQ(opcoes.PrimeiraLinhaCabecalho(), sim) << valor;
    }
}

TEST_F(TImportaMovimentoOpcoesTest, PastaMaiorQueAColunaNaoEGuardadaMasOCabecalhoSim)
{
    // Leaves a known folder and "N" in the row, so that the second save can show which of the two
    // fields changed.
    Opcoes(QString::fromLatin1(Operadora)).Salvar(Arquivo({ "x" }), false);
    // The folder part has 301 characters. It must be skipped without cutting it, failing the save
    // or erasing the folder already stored.
    const QString longa = QStringLiteral("/") + QString(300, QLatin1Char('p')) + QStringLiteral("/arquivo.csv");
    Opcoes opcoes(QString::fromLatin1(Operadora));
    opcoes.Salvar(longa, true);
    EXPECT_EQ(Linha(Operadora), QDir::toNativeSeparators(FPasta.path()) + "|S|NULL");
}

TEST_F(TImportaMovimentoOpcoesTest, VerificarArquivo)
{
    const QString csv = Arquivo({ "x" }, QStringLiteral("movimento.csv"));
    const QString rpi = Arquivo({ "x" }, QStringLiteral("lote.rpi"));
    // Never created, so it stands for a file that disappeared. The folder itself, used in a later
    // row, exists but is not a file and gets the same message.
    const QString faltando = FPasta.filePath(QStringLiteral("sumiu.csv"));
    struct TCaso
    {
        QString Nome;
        Formato Tipo;
        QString Mensagem; // empty: the file passes
    } casos[] = {
        { "", Formato::CSV, "Informe o nome do arquivo a ser importado !" },
        { "   ", Formato::XML, "Informe o nome do arquivo a ser importado !" },
        { faltando, Formato::CSV, "O arquivo \"" + faltando + "\" não foi encontrado !" },
        { FPasta.path(), Formato::CSV, "O arquivo \"" + FPasta.path() + "\" não foi encontrado !" },
        { csv, Formato::CSV, "" },
        { " " + csv + " ", Formato::CSV, "" },
        { csv, Formato::XML, " Arquivo XML inválido. " + csv },
        { rpi, Formato::XML, "" },
        { rpi, Formato::CSV, "" },
    };
    // The table shows that blanks around a name are dropped before the checks, and that the
    // extension matters in one direction only: a .csv is refused as XML, while a .rpi passes as
    // CSV.
    for (const TCaso &caso : casos) {
        const auto mensagem = Opcoes::VerificarArquivo(caso.Nome, caso.Tipo);
        if (caso.Mensagem.isEmpty()) {
            EXPECT_FALSE(mensagem.has_value()) << caso.Nome.toStdString();
        } else {
            // Has to be an ASSERT, because the next lines dereference the optional.
            ASSERT_TRUE(mensagem.has_value()) << caso.Nome.toStdString();
            EXPECT_EQ(mensagem->Titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(mensagem->Texto, caso.Mensagem);
        }
    }
}

// Needs no fixture: everything called here is static and works without a database.
TEST(TImportaMovimentoOpcoesTextoTest, FiltrosAvisoEQuandoMostrarErros)
{
    EXPECT_EQ(Opcoes::Filtro(Formato::CSV),
              QStringLiteral("Aquivo Texto (*.csv;*txt)|*.csv;*txt|Todos os Arquivos (*.*)|*.*"));
    EXPECT_EQ(Opcoes::Filtro(Formato::XML),
              QStringLiteral("RPS XML (*.RPI;*.RPA;*.RPV;*.RPE)|*.RPI;*.RPA;*.RPV;*.RPE|Todos os Arquivos (*.*)|*.*"));
    EXPECT_TRUE(Opcoes::MostrarPrimeiraLinhaCabecalho(Formato::CSV));
    EXPECT_FALSE(Opcoes::MostrarPrimeiraLinhaCabecalho(Formato::XML));

    // The warning and the deletion must agree for the same argument: false deletes and warns, true
    // does neither.
    EXPECT_EQ(Opcoes::AvisoExclusao(false), QStringLiteral("Todos os Movimentos serão excluídos"));
    EXPECT_EQ(Opcoes::AvisoExclusao(true), QString());
    EXPECT_TRUE(Opcoes::ExcluirDados(false));
    EXPECT_FALSE(Opcoes::ExcluirDados(true));

    // importou, arquivo aberto, cancelado -> mostra a lista de erros
    EXPECT_TRUE(Opcoes::MostrarErros(false, true, false));
    // Starting from the case that shows the list, each of the next three changes one argument.
    // Together they fix the rule: not imported, file opened and not cancelled.
    EXPECT_FALSE(Opcoes::MostrarErros(true, true, false));
    EXPECT_FALSE(Opcoes::MostrarErros(false, false, false));
    EXPECT_FALSE(Opcoes::MostrarErros(false, true, true));

    EXPECT_EQ(Opcoes::MensagemSucesso().Titulo, QStringLiteral("Importação Concluída"));
    EXPECT_EQ(Opcoes::MensagemSucesso().Texto, QStringLiteral("Importação do movimento concluída com sucesso"));
    EXPECT_EQ(Opcoes::TituloErrosCSV(), QStringLiteral("Erros de Importação Movimento"));
}

} // namespace
