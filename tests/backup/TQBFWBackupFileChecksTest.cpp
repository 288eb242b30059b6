/*
 * Checks the rules for the file names of backup and restore, and the text and sending limit shown
 * for a finished backup. The name checks run tables through static functions and compare the
 * outcome's Ok, Title and Message; an empty expected title means the name is accepted. The result
 * test makes files of chosen sizes and reads back what is shown for them.
 */
#include "BackupTestFiles.h"
#include "TQBFWBackupFileChecks.h"
#include "TQBFWBackupResultado.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BackupTestFiles;

namespace {

TEST(TQBFWBackupFileChecks, TheBackupFileName)
{
    QTemporaryDir folder;
    // The slash matters because the cases append names directly; dir by itself stands for a folder
    // without a file name.
    const QString dir = folder.path() + QStringLiteral("/");
    struct TCase
    {
        QString Name;
        QString Title;
        QString Message;
    };
    // The cases show the order of the checks: folder given, folder exists, file name valid,
    // extension. So dir alone fails on its empty name and not on the extension. The last two are
    // accepted, which requires ignoring case and the spaces around the name.
    const TCase cases[] = {
        {QString(), QStringLiteral("Pasta Não Informada"),
         QStringLiteral("Informe a pasta onde o arquivo de Backup deve ser gerado")},
        {QStringLiteral("copia.rpsk"), QStringLiteral("Pasta Não Informada"), {}},
        {QStringLiteral("/nao/existe/copia.rpsk"), QStringLiteral("Pasta não existe"),
         QStringLiteral("O nome da pasta informada não existe.\"/nao/existe/\"")},
        {dir + QStringLiteral("a|b.rpsk"), QStringLiteral("Arquivo inválido"),
         QStringLiteral("O nome do arquivo é inválido.\"a|b.rpsk\"")},
        {dir, QStringLiteral("Arquivo inválido"), {}},
        {dir + QStringLiteral("copia.zip"), QStringLiteral("Extensão inválida"),
         QStringLiteral("A extensão informada é inválida(.zip). Extensão válida(.rpsk).")},
        {dir + QStringLiteral("copia"), QStringLiteral("Extensão inválida"), {}},
        {dir + QStringLiteral("COPIA.RPSK"), QString(), {}},
        {QStringLiteral("  ") + dir + QStringLiteral("copia.rpsk "), QString(), {}},
    };
    for (const TCase &tc : cases) {
        SCOPED_TRACE(tc.Name.toStdString());
        const TQBFWOutcome outcome = TQBFWBackupFileChecks::VerificarArquivoBackup(tc.Name);
        EXPECT_EQ(outcome.Ok, tc.Title.isEmpty());
        EXPECT_EQ(outcome.Title, tc.Title);
        // An empty message in the table means that the text is not compared, not that it must be
        // empty.
        if (!tc.Message.isEmpty()) {
            EXPECT_EQ(outcome.Message, tc.Message);
        }
    }
}

TEST(TQBFWBackupFileChecks, TheFileToRestore)
{
    QTemporaryDir folder;
    // The upper-case extension makes the accepted case also prove that case is ignored.
    const QString existing = folder.filePath(QStringLiteral("copia.RPSK"));
    WriteFile(existing, QByteArray("x"));
    const QString missing = folder.filePath(QStringLiteral("sumiu.rpsk"));
    struct TCase
    {
        QString Name;
        QString Title;
        QString Message;
    };
    // "copia.zip" is not created here, yet the message about its extension is expected, so the
    // extension is judged before the file is looked for. Unlike in the test above, the message is
    // compared in every case.
    const TCase cases[] = {
        {QStringLiteral("  "), QStringLiteral("Arquivo não informado"),
         QStringLiteral("O Nome do arquivo de Backup não foi informado.")},
        {QStringLiteral("copia.zip"), QStringLiteral("Arquivo não encontrado"),
         QStringLiteral("O arquivo \"copia.zip\" não possui uma extensão válida para arquivos de backup. Extensão "
                        "válida.\"rpsk\"")},
        {missing, QStringLiteral("Arquivo inexistente"),
         QStringLiteral("O Nome do arquivo não existe. \"%1\"").arg(missing)},
        {existing, QString(), QString()},
    };
    for (const TCase &tc : cases) {
        SCOPED_TRACE(tc.Name.toStdString());
        const TQBFWOutcome outcome = TQBFWBackupFileChecks::VerificarArquivoRestaurar(tc.Name);
        EXPECT_EQ(outcome.Ok, tc.Title.isEmpty());
        EXPECT_EQ(outcome.Title, tc.Title);
        EXPECT_EQ(outcome.Message, tc.Message);
    }
}

// The support mailbox takes backups up to 10 MB.
TEST(TQBFWBackupResultado, SizesAndTheAttachmentLimit)
{
    QTemporaryDir folder;
    struct TCase
    {
        qint64 Bytes;
        QString Shown;
        bool CanSend;
    };
    // The limit includes exactly 10 MiB. 10.1 * 1024 * 1024 is cut to 10590617 bytes, shows as
    // 10,1 and is refused; 524288 bytes show as 0,5. The decimal sign is a comma.
    const TCase cases[] = {
        {10 * 1024 * 1024, QStringLiteral(" (10,0MB)"), true},
        {qint64(10.1 * 1024 * 1024), QStringLiteral(" (10,1MB)"), false},
        {1024 * 1024 / 2, QStringLiteral(" (0,5MB)"), true},
    };
    const QString origin = folder.filePath(QStringLiteral("vazio.rpsd"));
    WriteFile(origin, QByteArray());
    for (const TCase &tc : cases) {
        SCOPED_TRACE(tc.Bytes);
        const QString backup = folder.filePath(QStringLiteral("copia.rpsk"));
        QFile file(backup);
        // The cases share one file name, so Truncate empties the file of the previous case before
        // resize gives it the new length.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // resize sets the length without the test having to write megabytes of data.
        ASSERT_TRUE(file.resize(tc.Bytes));
        file.close();
        const TQBFWBackupResultado result(origin, backup);
        EXPECT_EQ(result.TextoBackup(), backup + tc.Shown);
        EXPECT_EQ(result.TextoOrigem(), origin) << "an empty origin shows no size";
        EXPECT_EQ(result.PodeEnviarSuporte(), tc.CanSend);
    }
}

} // namespace
