#include "TCliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// lumo-cli in plain environments: an application folder it cannot write and
// an engine lock folder it must not use.
namespace {

QStringList Db(const QString &file, const QStringList &command)
{
    return QStringList{QStringLiteral("--db"), file} + command;
}

// With --db, a command works on that file alone: the application folder may
// be read-only (here one nothing can be written to, even by root), and a
// writable one gets neither a settings file nor a default working file.
TEST(CliAmbiente, CommandsOnAFileNamedWithDbNeedNothingFromTheApplicationFolder)
{
    TCliRunner cli;
    QTemporaryDir elsewhere;
    const QString working = QDir(elsewhere.path()).filePath(QStringLiteral("trabalho.rpsd"));
    ASSERT_EQ(cli.Run({QStringLiteral("criar-banco"), working}).ExitCode, 0);
    const QStringList commands[] = {
        {QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
         QStringLiteral("123455"), QStringLiteral("--cnpj"), QStringLiteral("11222333000181"), QStringLiteral("--nome"),
         QStringLiteral("Operadora Teste")},
        {QStringLiteral("competencia"), QStringLiteral("listar")},
        {QStringLiteral("backup"), QDir(elsewhere.path()).filePath(QStringLiteral("copia.rpsk"))},
    };
    for (const QStringList &command : commands) {
        const auto result = cli.Run(Db(working, command));
        EXPECT_EQ(result.ExitCode, 0) << command.join(' ').toStdString() << ": " << result.Err.toStdString();
    }
    EXPECT_EQ(QDir(cli.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList());

    TCliRunner readOnly;
    readOnly.SetHome(QStringLiteral("/proc/lumo-sem-escrita"));
    for (const QStringList &command : commands) {
        const auto result = readOnly.Run(Db(working, command));
        EXPECT_EQ(result.ExitCode, 0) << command.join(' ').toStdString() << ": " << result.Err.toStdString();
    }
}

// The folder per user for the engine's lock files, closed by mistake: the
// command says which folder and what to do, instead of the engine's own
// cryptic refusal.
TEST(CliAmbiente, AnUnusableLockFolderIsNamedWithWhatToDo)
{
    TCliRunner cli;
    const QString working = cli.FilePath(QStringLiteral("trabalho.rpsd"));
    ASSERT_EQ(cli.Run({QStringLiteral("criar-banco"), working}).ExitCode, 0);
    QTemporaryDir temporary;
    const QString folder = QDir(temporary.path()).filePath(QStringLiteral("lumo-firebird-%1").arg(::geteuid()));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0), 0);
    cli.SetVariable(QStringLiteral("TMPDIR"), temporary.path());
    cli.SetVariable(QStringLiteral("FIREBIRD_LOCK"), QString()); // the folder per user, not a chosen one

    auto result = cli.Run(Db(working, {QStringLiteral("competencia"), QStringLiteral("listar")}));
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("A pasta de travas do banco de dados \"%1\" tem as permissões 000")
                                        .arg(folder)))
        << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("chmod 700"))) << result.Err.toStdString();

    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    result = cli.Run(Db(working, {QStringLiteral("competencia"), QStringLiteral("listar")}));
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
}

} // namespace
