/*
 * Checks the first contact with lumo-cli: how it answers wrong usage, how it creates a working
 * file, and how it treats a bad CNES update. Each test has its own runner and needs no prepared
 * data. Misuse and an already existing target end with 2, bad content and a failed lookup with 1.
 */
#include "TCliRunner.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(CliBasics, UsageErrorsExitWithTwo)
{
    TCliRunner cli;
    // Message is a fragment looked for in standard error, not the full text. Without arguments the
    // general usage is expected, while a known command that lacks its file gets its own usage
    // line.
    struct Case
    {
        QStringList Arguments;
        QString Message;
    } cases[] = {
        {{}, QStringLiteral("Uso: lumo-cli")},
        {{QStringLiteral("nao-existe")}, QStringLiteral("Comando desconhecido: nao-existe")},
        {{QStringLiteral("criar-banco")}, QStringLiteral("Uso: lumo-cli criar-banco")},
        {{QStringLiteral("criar-banco"), QStringLiteral("x.rpsd"), QStringLiteral("--talvez")},
         QStringLiteral("Opção desconhecida: --talvez")},
    };
    for (const Case &c : cases) {
        const auto result = cli.Run(c.Arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.Arguments.join(' ').toStdString();
        EXPECT_TRUE(result.Err.contains(c.Message)) << result.Err.toStdString();
    }
}

TEST(CliBasics, CriarBancoMakesAWorkingFileAndNeverReplacesOne)
{
    TCliRunner cli;
    const QString path = cli.FilePath(QStringLiteral("novo.rpsd"));
    const auto created = cli.Run({QStringLiteral("criar-banco"), path});
    ASSERT_EQ(created.ExitCode, 0) << created.Err.toStdString();
    EXPECT_EQ(created.Out.trimmed(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept to compare after the second run, which gets the same path and must leave the file as it
    // was.
    const qint64 size = file.size();
    EXPECT_GT(size, 0);

    const auto again = cli.Run({QStringLiteral("criar-banco"), path});
    EXPECT_EQ(again.ExitCode, 2);
    EXPECT_TRUE(again.Err.contains(QStringLiteral("já existe"))) << again.Err.toStdString();
    // A new QFile asks the file system again instead of relying on the one opened before the
    // second run.
    EXPECT_EQ(QFile(path).size(), size);
}

TEST(CliBasics, CnesUpdateRefusesABadFileAndLooksUpNothing)
{
    TCliRunner cli;
    const QString path = cli.FilePath(QStringLiteral("cnes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("lixo\n");
    // Closed by hand because the object lives until the end of the test; the bytes could otherwise
    // still be in its buffer when the command reads the file.
    file.close();
    const auto update = cli.Run({QStringLiteral("cnes"), QStringLiteral("atualizar"), path});
    EXPECT_EQ(update.ExitCode, 1);
    EXPECT_TRUE(update.Err.contains(QStringLiteral("Linha 1: "))) << update.Err.toStdString();
    EXPECT_TRUE(update.Err.contains(QStringLiteral("O cadastro não foi alterado."))) << update.Err.toStdString();

    // The code has the usual seven digits, so the answer is about a missing record and not about a
    // malformed code.
    const auto lookup = cli.Run({QStringLiteral("cnes"), QStringLiteral("consultar"), QStringLiteral("1234567")});
    EXPECT_EQ(lookup.ExitCode, 1);
    EXPECT_TRUE(lookup.Err.contains(QStringLiteral("CNES não encontrado: 1234567"))) << lookup.Err.toStdString();
}
