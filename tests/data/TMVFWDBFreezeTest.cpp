/*
 * Checks the freeze of a Firebird file against real files and the engine's own nbackup, gfix and
 * isql. A test fills a temporary database, takes the raw bytes of its file while a freeze is held,
 * and asks BackupState where the file stands: 1 while frozen, 0 when normal. Bytes taken from a
 * frozen file go through ClearBackupMark and WriteAll before Operadoras opens them on a separate
 * connection, so the names it reads come from the copy alone. The remaining checks cover input
 * that must be refused, a freeze left behind by another process, and a second freeze of the same
 * file.
 */
#include "EMVException.h"
#include "TDataTestFile.h"
#include "TMVFWDBFreeze.h"
#include "TTestDatabase.h"
#include "TTestSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

// A working file held still by the engine while it is copied: the copy is the
// file of that moment, whatever is written meanwhile, and opens by itself
// once the freeze mark in its header is cleared the way the engine's own
// nbackup -F clears it.
namespace {

// A file that cannot be opened and an empty one both give an empty array, so a failure here shows
// only in the checks made on the bytes.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns nothing because the ASSERT macros can only be used in a void function. A failed one
// leaves this helper, not the test that called it.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    // Closed on leaving the function, which puts all the bytes on disk before another program or
    // connection opens the file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Names of the operators stored in a file, read on a connection of its own.
QStringList Operadoras(const QString &path)
{
    QStringList names;
    {
        // The connection and its query live in an inner block because removeDatabase must come
        // after both are gone, or Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("congelado"));
        db.setDatabaseName(path);
        db.setUserName(TTestDatabase::UserName());
        db.setConnectOptions(TTestDatabase::ConnectOptions());
        if (!db.open())
            return {QStringLiteral("<does not open>")};
        QSqlQuery query(db);
        query.exec(QStringLiteral("select NOME from OPERADORA order by NOME"));
        while (query.next())
            names << query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("congelado"));
    return names;
}

void AddOperadora(const TTestSql &sql, const QString &id, const QString &name)
{
    sql.Exec(QStringLiteral("insert into OPERADORA (OPERADORA_ID, CNPJ, NOME) values (?, '11222333000181', ?)"),
             {id, name});
}

// Gives -1 when the program cannot be started or runs for more than two minutes; the output is
// then left as it was.
int RunTool(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess tool;
    // Error text joins the normal output, so it appears in the failure messages and also counts
    // when gfix is expected to say nothing.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromUtf8(tool.readAll()).trimmed();
    return tool.exitCode();
}

TEST(TMVFWDBFreeze, TheCopyIsTheFileOfTheMomentAndOpensOnceItsMarkIsClearedAsNbackupClearsIt)
{
    TTestDatabase db;
    QByteArray frozen;
    {
        const TTestSql sql(db.Database());
        AddOperadora(sql, QStringLiteral("123456"), QStringLiteral("Antes"));
        // The freeze falls between the two inserts: "Antes" is already in the main file, while
        // "Durante" goes to the .delta beside it and must be missing from the bytes read next.
        TMVFWDBFreeze freeze(db.Path());
        AddOperadora(sql, QStringLiteral("654321"), QStringLiteral("Durante"));
        frozen = ReadAll(db.Path());
        EXPECT_TRUE(QFileInfo::exists(db.Path() + QStringLiteral(".delta")));
        // Ending the freeze merges the delta back, so the .delta file must be gone afterwards and
        // the row written meanwhile must be in the main file.
        freeze.End();
    }
    EXPECT_FALSE(QFileInfo::exists(db.Path() + QStringLiteral(".delta")));
    EXPECT_EQ(TMVFWDBFreeze::BackupState(frozen.constData(), frozen.size()), 1);
    EXPECT_EQ(TMVFWDBFreeze::BackupState(ReadAll(db.Path()).constData(), 64), 0);

    const QString byTool = QDir(db.Folder()).filePath(QStringLiteral("nbackup.fdb"));
    WriteAll(byTool, frozen);
    QString said;
    ASSERT_EQ(RunTool(QStringLiteral("nbackup"), {QStringLiteral("-F"), byTool}, &said), 0) << said.toStdString();
    // The same frozen bytes are cleared twice, on disk by nbackup and here in memory, and the two
    // results must agree byte for byte.
    QByteArray ours = frozen;
    TMVFWDBFreeze::ClearBackupMark(ours.data(), ours.size());
    EXPECT_TRUE(ours == ReadAll(byTool)) << "the header differs from what nbackup -F makes";

    const QString copy = QDir(db.Folder()).filePath(QStringLiteral("copia.fdb"));
    WriteAll(copy, ours);
    EXPECT_EQ(Operadoras(copy), QStringList({"Antes"}));
    ASSERT_EQ(RunTool(QStringLiteral("gfix"), {QStringLiteral("-user"), TTestDatabase::UserName(), QStringLiteral("-v"),
                                               QStringLiteral("-full"), copy},
                      &said),
              0);
    // A full validation prints nothing for a sound file, so silence is required as well as exit
    // code 0.
    EXPECT_EQ(said, QString());
    db.Close();
    // The original has both rows, against one in the copy: nothing written during the freeze was
    // lost.
    EXPECT_EQ(Operadoras(db.Path()), QStringList({"Antes", "Durante"}));
}

TEST(TMVFWDBFreeze, OnlyTheHeaderOfAFrozenFileIsChanged)
{
    TTestDatabase db(TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No);
    const QByteArray normal = ReadAll(db.Path()).left(8192);
    QByteArray otherFormat = normal;
    otherFormat[18] = char(11); // on-disk structure 11 (Firebird 2.5)
    QByteArray dataPage = normal;
    // The first byte of a Firebird page tells its type, so this header now claims to be a data
    // page.
    dataPage[0] = char(5);
    const struct
    {
        const char *Name;
        QByteArray Bytes;
    } cases[] = {
        {"vazio", QByteArray()},
        {"curto", normal.left(20)},
        {"normal", normal},
        {"outro formato", otherFormat},
        {"página de dados", dataPage},
    };
    for (const auto &c : cases) {
        // The bytes are shared until data() is called on this non-const copy, which detaches it.
        // c.Bytes therefore keeps the original content for the comparison after the throw.
        QByteArray bytes = c.Bytes;
        EXPECT_THROW(TMVFWDBFreeze::ClearBackupMark(bytes.data(), bytes.size()), EMVDatabaseError) << c.Name;
        EXPECT_EQ(bytes, c.Bytes) << c.Name;
    }
}

TEST(TMVFWDBFreeze, AFreezeLeftByABackupThatNeverEndedIsMergedFirst)
{
    TTestDatabase db;
    const TTestSql sql(db.Database());
    // Another process freezes the file and goes away without ending it.
    int exitCode = -1;
    const QString said = TDataTestFile::RunIsql(db.Path(), QStringLiteral("ALTER DATABASE BEGIN BACKUP;\n"), &exitCode);
    ASSERT_EQ(exitCode, 0) << said.toStdString();
    AddOperadora(sql, QStringLiteral("123456"), QStringLiteral("No delta"));
    // Makes sure of the starting point: the mark is in the file itself, so it outlives the isql
    // process that set it.
    ASSERT_EQ(TMVFWDBFreeze::BackupState(ReadAll(db.Path()).constData(), 64), 1);
    QByteArray frozen;
    {
        // The constructor meets a file already in state 1 and has to merge the old delta before
        // freezing anew; otherwise "No delta" would be missing from the bytes read. End is not
        // called: leaving the block must be enough to bring the file back to state 0.
        TMVFWDBFreeze freeze(db.Path());
        frozen = ReadAll(db.Path());
    }
    // The copy has what went to the old delta; the file is normal again.
    TMVFWDBFreeze::ClearBackupMark(frozen.data(), frozen.size());
    const QString copy = QDir(db.Folder()).filePath(QStringLiteral("copia.fdb"));
    WriteAll(copy, frozen);
    EXPECT_EQ(Operadoras(copy), QStringList({"No delta"}));
    EXPECT_EQ(TMVFWDBFreeze::BackupState(ReadAll(db.Path()).constData(), 64), 0);
    EXPECT_FALSE(QFileInfo::exists(db.Path() + QStringLiteral(".delta")));
}

TEST(TMVFWDBFreeze, OneFreezeOfAFileAtATime)
{
    TTestDatabase db;
    TMVFWDBFreeze first(db.Path());
    try {
        TMVFWDBFreeze second(db.Path());
        ADD_FAILURE() << "a second freeze of the file was allowed";
    } catch (const EMVDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Já existe um backup do banco de dados"))) << e.what();
    }
    // Once ended, the file may be frozen again.
    first.End();
    // Freezes and ends in one expression, which would throw if the first freeze still held the
    // file.
    EXPECT_NO_THROW(TMVFWDBFreeze(db.Path()).End());
}

} // namespace
