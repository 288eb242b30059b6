/*
 * Checks what the provider and plan wizards remember for each operator, which file names they let
 * through and which messages follow a run. Both option classes keep their values in
 * OperadoraOpcao, one row per operator, so saving for one wizard must not disturb the other's
 * column. Values are read back through new objects, which can have them only from the database.
 * The file checks and outcome rules are static calls that need no saved options.
 */
#include "prestador/TImportaPrestadorOpcoes.h"
#include "TImportaCadastroFixture.h"
#include "plano/TImportaPlanoOpcoes.h"

// The wizards' remembered options and file checks, for providers and plans.
namespace
{

class ImportaCadastroOpcoes : public TImportaCadastroFixture
{
};

TEST_F(ImportaCadastroOpcoes, ProviderOptionsAreCreatedThenUpdatedPerOperator)
{
    TImportaPrestadorOpcoes opcoes(QString::fromLatin1(Operadora));
    // With no row yet for the operator, loading gives an empty path and no header choice instead
    // of failing.
    opcoes.Carregar();
    EXPECT_TRUE(opcoes.PastaArqPrestador().isEmpty());
    EXPECT_FALSE(opcoes.PrimeiraLinhaCabecalho());

    opcoes.Salvar(QStringLiteral(" /dados/rede.csv "), true);
    // The second save has to find the row made by the first and update it; the count of 1 below
    // would be 2 if it inserted again.
    opcoes.Salvar(QStringLiteral("/dados/rede-2.csv"), true);
    TImportaPrestadorOpcoes lidas(QString::fromLatin1(Operadora));
    lidas.Carregar();
    EXPECT_EQ(lidas.PastaArqPrestador(), QStringLiteral("/dados/rede-2.csv"));
    EXPECT_TRUE(lidas.PrimeiraLinhaCabecalho());
    EXPECT_EQ(Sql().Count(QStringLiteral("OperadoraOpcao")), 1);

    // A name the column cannot hold is not remembered; the header choice is.
    lidas.Salvar(QStringLiteral("/") + QString(300, QLatin1Char('x')), false);
    // The path tried was 301 characters long. The save keeps the previous path but still takes the
    // new header choice, so the two values are handled separately.
    TImportaPrestadorOpcoes depois(QString::fromLatin1(Operadora));
    depois.Carregar();
    EXPECT_EQ(depois.PastaArqPrestador(), QStringLiteral("/dados/rede-2.csv"));
    EXPECT_FALSE(depois.PrimeiraLinhaCabecalho());

    TImportaPrestadorOpcoes outra(QString::fromLatin1(OutraOperadora));
    outra.Carregar();
    EXPECT_TRUE(outra.PastaArqPrestador().isEmpty());
}

TEST_F(ImportaCadastroOpcoes, PlanOptionsKeepTheLastFileOfTheOperator)
{
    // The row exists beforehand with only the provider path filled in, so the plan save must
    // update it and leave that column as it was.
    Sql().Exec("insert into OperadoraOpcao (Operadora_ID, PastaArqPrestador) values (?, '/p.csv')",
        { Operadora });
    TImportaPlanoOpcoes opcoes(QString::fromLatin1(Operadora));
    opcoes.Salvar(QStringLiteral("/dados/planos.csv"));
    TImportaPlanoOpcoes lidas(QString::fromLatin1(Operadora));
    lidas.Carregar();
    EXPECT_EQ(lidas.PastaArqPlano(), QStringLiteral("/dados/planos.csv"));
    // The query has no operator filter, so it has to run while the table holds a single row,
    // before the other operator saves.
    EXPECT_EQ(Sql().Scalar("select PastaArqPrestador from OperadoraOpcao").toString(),
        QStringLiteral("/p.csv"));

    // This operator has no row yet, so saving plan options must also be able to create one.
    TImportaPlanoOpcoes outra(QString::fromLatin1(OutraOperadora));
    outra.Salvar(QStringLiteral("/outra/planos.csv"));
    EXPECT_EQ(Sql().Count(QStringLiteral("OperadoraOpcao")), 2);
}

TEST_F(ImportaCadastroOpcoes, FileChecksKeepTheWizardOnTheFilePage)
{
    // A lone "P" is no usable provider line, yet the file passes: the check does not judge the
    // content.
    const QString existe = Arquivo({ QStringLiteral("P") });
    const QString falta = FPasta.filePath(QStringLiteral("falta.csv"));
    // Expected text from each wizard for one file name; an empty text means that no message comes
    // back. The wording differs between the two wizards.
    struct TCaso {
        QString Nome;
        QString Prestador;
        QString Plano;
    };
    // Blanks count as no name, and a folder that does exist is answered like a missing file.
    const TCaso casos[] = {
        { QString(), QStringLiteral("Informe o nome do arquivo."),
            QStringLiteral("Informe o Nome do Arquivo") },
        { QStringLiteral("   "), QStringLiteral("Informe o nome do arquivo."),
            QStringLiteral("Informe o Nome do Arquivo") },
        { falta, QStringLiteral("Arquivo não existe."),
            QStringLiteral("Nome de Arquivo Invalido") },
        { FPasta.path(), QStringLiteral("Arquivo não existe."),
            QStringLiteral("Nome de Arquivo Invalido") },
        { existe, QString(), QString() },
    };
    for (const TCaso &caso : casos) {
        const auto prestador = TImportaPrestadorOpcoes::VerificarArquivo(caso.Nome);
        const auto plano = TImportaPlanoOpcoes::VerificarArquivo(caso.Nome);
        EXPECT_EQ(prestador ? prestador->Texto : QString(), caso.Prestador)
            << caso.Nome.toStdString();
        EXPECT_EQ(plano ? plano->Texto : QString(), caso.Plano) << caso.Nome.toStdString();
        if (prestador) {
            EXPECT_EQ(prestador->Titulo, QStringLiteral("Atenção"));
        }
        if (plano) {
            EXPECT_EQ(plano->Titulo, QStringLiteral("Atenção"));
        }
    }
}

TEST_F(ImportaCadastroOpcoes, OutcomeOfARunDecidesWhatTheWizardShows)
{
    // The result is the opposite of the argument, and the deletion notice below appears for the
    // same value, false, that leads to deletion.
    EXPECT_TRUE(TImportaPrestadorOpcoes::ExcluirPrestadores(false));
    EXPECT_FALSE(TImportaPrestadorOpcoes::ExcluirPrestadores(true));
    EXPECT_EQ(TImportaPrestadorOpcoes::AvisoExclusao(false),
        QStringLiteral("Todos prestadores serão excluidos"));
    EXPECT_TRUE(TImportaPrestadorOpcoes::AvisoExclusao(true).isEmpty());
    // A warning alone still opens the error list, and success is told as well.
    EXPECT_TRUE(TImportaPrestadorOpcoes::MostrarErros(false, 0, 1));
    EXPECT_TRUE(TImportaPrestadorOpcoes::Sucesso(true, false, 0));
    // True in the first place keeps the list shut even with 3 in the second.
    EXPECT_FALSE(TImportaPrestadorOpcoes::MostrarErros(true, 3, 0));
    // A single error in the last place is enough to withhold the success message.
    EXPECT_FALSE(TImportaPrestadorOpcoes::Sucesso(true, false, 1));
    EXPECT_FALSE(TImportaPrestadorOpcoes::Sucesso(false, true, 0));
    // The plan version is called with flags in its first two places: true in the second keeps the
    // list shut despite the 2 that follows.
    EXPECT_TRUE(TImportaPlanoOpcoes::MostrarErros(false, false, 2));
    EXPECT_FALSE(TImportaPlanoOpcoes::MostrarErros(false, true, 2));
    EXPECT_EQ(TImportaPrestadorOpcoes::MensagemSucesso().Texto,
        QStringLiteral("Importação de Prestadores concluída com sucesso!"));
    EXPECT_EQ(TImportaPlanoOpcoes::MensagemSucesso().Texto,
        QStringLiteral("Importação dos planos concluída com sucesso"));
}

} // namespace
