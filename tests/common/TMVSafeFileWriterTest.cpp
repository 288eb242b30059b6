/*
 * Takes the writer through its stages on real files: Write, then Finish, then Commit or CommitNew,
 * with the target read back in between. The helpers read, write and list files without using the
 * writer, so the tests see what another program would see. Cases that fail or are abandoned end
 * with a listing of the folder or a read of the old content.
 */
#include "EMVException.h"
#include "TMVSafeFileWriter.h"
#include "TSmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The writer every file of the product goes through: the name shows a whole
// file or nothing, a full disk is told as such, and a name taken is never
// replaced when the caller says so.
namespace {

// The marker for a file that cannot be opened keeps it apart from an empty file.
QByteArray Ler(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ausente>");
}

// The function returns void because ASSERT needs that. A failed ASSERT leaves this helper only,
// and the calling test goes on.
void Escrever(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden files are listed too, so a leftover working file would show up whatever its name. Sorting
// makes the result comparable.
QStringList Arquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(TMVSafeFileWriter, CommitReplacesOnlyWhenTheWholeFileIsWritten)
{
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("lumo.ini"));
    Escrever(alvo, "antigo");
    {
        TMVSafeFileWriter escritor(alvo);
        escritor.Write(QByteArray("novo conteúdo"));
        EXPECT_EQ(Ler(alvo), QByteArray("antigo"));
        escritor.Finish();
        // Finish completes the content but does not touch the target; only Commit switches the
        // name over.
        EXPECT_EQ(Ler(alvo), QByteArray("antigo"));
        escritor.Commit();
        EXPECT_TRUE(escritor.Committed());
    }
    EXPECT_EQ(Ler(alvo), QByteArray("novo conteúdo"));
    {
        // Destroyed without Finish or Commit, so its bytes must vanish and the target must keep
        // the committed content.
        TMVSafeFileWriter abandonado(alvo);
        abandonado.Write(QByteArray("nunca"));
    }
    EXPECT_EQ(Ler(alvo), QByteArray("novo conteúdo"));
    EXPECT_EQ(Arquivos(pasta.path()), QStringList({ QStringLiteral("lumo.ini") }));
}

TEST(TMVSafeFileWriter, CommitNewNeverReplacesAndWithdrawGivesTheNameBack)
{
    QTemporaryDir pasta;
    const QString ocupado = pasta.filePath(QStringLiteral("a.RPI"));
    const QString livre = pasta.filePath(QStringLiteral("b.RPI"));
    Escrever(ocupado, "de outra geração");
    {
        TMVSafeFileWriter escritor(ocupado);
        escritor.Write(QByteArray("desta geração"));
        escritor.Finish();
        // A taken name is reported by the return value and not by an exception. The writer keeps
        // its finished content, so it can be offered again under another name without writing it
        // twice.
        EXPECT_FALSE(escritor.CommitNew());
        EXPECT_FALSE(escritor.Committed());
        EXPECT_EQ(Ler(ocupado), QByteArray("de outra geração"));

        escritor.SetTargetFileName(livre);
        ASSERT_TRUE(escritor.CommitNew());
        EXPECT_EQ(Ler(livre), QByteArray("desta geração"));
        // Withdraw undoes a successful CommitNew: the file disappears and the writer counts as
        // uncommitted again.
        ASSERT_TRUE(escritor.Withdraw());
        EXPECT_FALSE(QFile::exists(livre));
        EXPECT_FALSE(escritor.Committed());
    }
    // Withdrawn and destroyed: nothing of it is left.
    EXPECT_EQ(Arquivos(pasta.path()), QStringList({ QStringLiteral("a.RPI") }));
}

TEST(TMVSafeFileWriter, AFullDiskIsToldAsSuchAndKeepsTheOldFile)
{
    // The disk has 131072 bytes, while the loop offers 200 pieces of 1000 to 2393 bytes, 339300 in
    // total. The test is skipped where such a disk cannot be mounted.
    TSmallDisk disco(128 * 1024);
    if (!disco.IsMounted())
        GTEST_SKIP() << disco.SkipReason().toStdString();
    const QString alvo = disco.FilePath(QStringLiteral("lumo-senhas.key"));
    Escrever(alvo, "chave antiga");
    try {
        TMVSafeFileWriter escritor(alvo);
        // Bigger than the disk, in pieces of every size.
        for (int i = 0; i < 200; ++i)
            escritor.Write(QByteArray(1000 + i * 7, 'x'));
        // Finish stands inside the try as well, so the test does not depend on which call reports
        // the full disk.
        escritor.Finish();
        FAIL() << "a file larger than the disk was written";
    } catch (const EMVFileError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"") + alvo))
            << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("O disco está cheio"))) << e.what();
    }
    // The writer was destroyed while the exception left the try block, so its partial file must
    // already be gone here.
    EXPECT_EQ(Ler(alvo), QByteArray("chave antiga"));
    EXPECT_EQ(Arquivos(disco.Path()), QStringList({ QStringLiteral("lumo-senhas.key") }));
}

TEST(TMVSafeFileWriter, AFolderThatCannotTakeTheFileRaisesWithTheCause)
{
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("nao-existe/a.rpsd"));
    try {
        // The constructor itself must raise, before anything is written; the missing folder is not
        // created.
        TMVSafeFileWriter escritor(alvo);
        FAIL() << "a file was created in a missing folder";
    } catch (const EMVFileError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível criar o arquivo \"%1\".\r\nO arquivo ou a pasta não existe.")
                                   .arg(alvo));
    }
}
