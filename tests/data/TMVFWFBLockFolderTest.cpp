/*
 * Prepares folders with different modes, owners and kinds and checks the answer of
 * TMVFWFBLockFolder::Verify: an empty text for a usable folder, otherwise a message with the
 * reason. The tests are tables of TCase that Check runs one by one inside a temporary folder.
 * OwnFolder selects between the strict rule for the folder per user and the wider one for a folder
 * somebody chose.
 */
#include "TMVFWFBLockFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

// Which folders the engine may be given for its lock files, and what the
// user is told of one it may not: a folder of this user's own made 700 and
// kept so; a folder an administrator chose that no one outside its owner and
// group can change.
namespace {

// Uses lstat so that a link would be described itself, not its target. The mask keeps the set-id
// and sticky bits along with the permissions, and base 8 turns 0700 into "700".
QString Mode(const QString &path)
{
    struct stat info{};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return QString::number(info.st_mode & 07777, 8);
}

// The mode is set by a separate chmod because the one given at creation is cut by the umask, which
// would spoil cases such as 0777.
void MakeFolder(const QString &path, mode_t mode)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

struct TCase
{
    const char *Name;
    // Builds the case at the given path; when null, the path is left missing. A missing folder is
    // created under the strict rule and refused under the other.
    std::function<void(const QString &path)> Prepare;
    bool OwnFolder;
    QString Said; // empty: usable
};

class TMVFWFBLockFolderTest : public ::testing::Test
{
protected:
    void Check(const TCase &c)
    {
        const QString path = FRoot.filePath(QString::fromLatin1(c.Name));
        if (c.Prepare)
            c.Prepare(path);
        const QString said = TMVFWFBLockFolder::Verify(path, c.OwnFolder);
        if (c.Said.isEmpty())
            EXPECT_EQ(said, QString()) << c.Name;
        else
            EXPECT_TRUE(said.contains(c.Said)) << c.Name << ": " << said.toStdString();
    }

    QTemporaryDir FRoot;
};

TEST_F(TMVFWFBLockFolderTest, TheFolderPerUserIsThisUsersAndMode700OrNothing)
{
    const TCase cases[] = {
        {"ausente", nullptr, true, QString()},
        {"certa", [](const QString &p) { MakeFolder(p, 0700); }, true, QString()},
        {"aberta", [](const QString &p) { MakeFolder(p, 0755); },
         true, QStringLiteral("tem as permissões 755, mas deve ser acessível somente ao seu usuário (700)")},
        {"fechada", [](const QString &p) { MakeFolder(p, 0); }, true, QStringLiteral("tem as permissões 000")},
        {"link", [this](const QString &p) {
             // The target would pass by itself, so the link is the only reason for the refusal.
             MakeFolder(FRoot.filePath(QStringLiteral("alvo")), 0700);
             ASSERT_TRUE(QFile::link(FRoot.filePath(QStringLiteral("alvo")), p));
         },
         true, QStringLiteral("é um link simbólico")},
        {"arquivo", [](const QString &p) {
             // Opening for writing creates an ordinary empty file where a folder is expected.
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         true, QStringLiteral("não é uma pasta")},
    };
    for (const TCase &c : cases)
        Check(c);
    // Made when missing, for this user alone.
    EXPECT_EQ(Mode(FRoot.filePath(QStringLiteral("ausente"))), QStringLiteral("700"));
}

TEST_F(TMVFWFBLockFolderTest, AFolderOfAnotherUserIsNeverUsed)
{
    // Only root may give a folder away, so elsewhere the test is skipped rather than failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    const TCase cases[] = {
        {"alheia", [](const QString &p) {
             // The mode is the right one for a folder per user, which leaves the owner as the only
             // thing wrong.
             MakeFolder(p, 0700);
             ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
         },
         true, QStringLiteral("pertence a outro usuário do sistema")},
        {"alheia-escolhida", [](const QString &p) {
             // This mode is accepted for a chosen folder of one's own, so here too the owner
             // decides.
             MakeFolder(p, 0755);
             ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
         },
         false, QStringLiteral("pertence a outro usuário do sistema")},
    };
    for (const TCase &c : cases)
        Check(c);
}

TEST_F(TMVFWFBLockFolderTest, AChosenFolderMayBeSharedByAGroupButNotOpenToAll)
{
    // The last octal digit separates the cases: 0755 and 02770 give others no write permission,
    // 0777 and 01777 do. The sticky bit does not make a folder open to all acceptable.
    const TCase cases[] = {
        {"propria", [](const QString &p) { MakeFolder(p, 0755); }, false, QString()},
        {"do-grupo", [](const QString &p) { MakeFolder(p, 02770); }, false, QString()},
        {"de-todos", [](const QString &p) { MakeFolder(p, 0777); },
         false, QStringLiteral("pode ser alterada por qualquer usuário do sistema (permissões 777)")},
        {"como-tmp", [](const QString &p) { MakeFolder(p, 01777); },
         false, QStringLiteral("pode ser alterada por qualquer usuário do sistema (permissões 1777)")},
        {"inexistente", nullptr, false, QStringLiteral("Não foi possível usar a pasta de travas")},
    };
    for (const TCase &c : cases)
        Check(c);
    // A chosen folder is never made by the program.
    EXPECT_FALSE(QFileInfo::exists(FRoot.filePath(QStringLiteral("inexistente"))));
}

} // namespace
