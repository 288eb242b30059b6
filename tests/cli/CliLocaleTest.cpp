/*
 * Runs the command line with the C locale set in its environment and checks that accented paths
 * and names come through unharmed. One test covers a working file in an accented folder, from its
 * creation to a listing in a later run; the other covers an application folder with the CNES
 * register. The locale, and the home folder where one is used, must be set on the runner before
 * its first run.
 */
#include "TCliRunner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A nightly job runs under cron's "C" locale: accented folders must work
// there as they do on the desktop, for the working file and for the
// application folder that holds the CNES register.
namespace {

// LC_ALL takes precedence over LANG and the other LC_ variables, so a locale inherited from the
// desktop cannot change the outcome.
void LocaleC(TCliRunner &cli)
{
    cli.SetVariable(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    cli.SetVariable(QStringLiteral("LANG"), QStringLiteral("C"));
}

} // namespace

TEST(CliLocale, WorkingFileInAnAccentedFolderIsCreatedAndOpensAgainUnderTheCLocale)
{
    TCliRunner cli;
    LocaleC(cli);
    const QString pasta = cli.FilePath(QStringLiteral("Operação São João"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString arquivo = pasta + QStringLiteral("/Movimento de Março.rpsd");
    auto result = cli.Run({ QStringLiteral("criar-banco"), arquivo });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // The path is compared as printed, so a name that was created properly but garbled on output
    // also fails.
    EXPECT_EQ(result.Out.trimmed(), arquivo);
    EXPECT_TRUE(QFile::exists(arquivo));

    result = cli.Run({ QStringLiteral("--db"), arquivo, QStringLiteral("operadora"), QStringLiteral("salvar"),
                       QStringLiteral("--registro-ans"), QStringLiteral("123455"), QStringLiteral("--cnpj"),
                       QStringLiteral("11222333000181"), QStringLiteral("--nome"),
                       QStringLiteral("Operadora São João") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // The name saved in the run before has to come back intact through another process; the batch
    // given as 2 is listed as 02.
    result = cli.Run({ QStringLiteral("--db"), arquivo, QStringLiteral("competencia"), QStringLiteral("criar"),
                       QStringLiteral("--registro-ans"), QStringLiteral("123455"), QStringLiteral("--competencia"),
                       QStringLiteral("2024/03"), QStringLiteral("--lote"), QStringLiteral("2") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    result = cli.Run({ QStringLiteral("--db"), arquivo, QStringLiteral("competencia"), QStringLiteral("listar") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(result.Out.contains(QStringLiteral("2024/03\t02\tOperadora São João"))) << result.Out.toStdString();
}

TEST(CliLocale, AccentedApplicationFolderServesTheCnesCommandsUnderTheCLocale)
{
    TCliRunner cli;
    LocaleC(cli);
    const QString home = cli.FilePath(QStringLiteral("Configuração Ação"));
    ASSERT_TRUE(QDir().mkpath(home));
    // Both cnes runs below rely on this folder: the first creates the register in it, the second
    // reads it from there.
    cli.SetHome(home);
    const QString arquivo = cli.FilePath(QStringLiteral("atualização.csv"));
    QFile file(arquivo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xEF\xBB\xBF")
               + QStringLiteral("2077817;Hospital São Lucas;São Lucas;11222333000181;3550308;SP;10/05/2004;x\r\n")
                     .toUtf8());
    // Flushes the buffered line to the disk before another process reads the file.
    file.close();

    auto result = cli.Run({ QStringLiteral("cnes"), QStringLiteral("atualizar"), arquivo, QStringLiteral("--forcar") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // The count printed is that of the single line in the file.
    EXPECT_EQ(result.Out.trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/MERIDOV-CNES.FDB")));
    result = cli.Run({ QStringLiteral("cnes"), QStringLiteral("consultar"), QStringLiteral("2077817") });
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(result.Out.contains(QStringLiteral("Hospital São Lucas"))) << result.Out.toStdString();
}
