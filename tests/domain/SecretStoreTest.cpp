/*
 * Checks how passwords are protected for storage: Protect encrypts a text under a key kept in a
 * file in the store's folder, and Unprotect reverses it. The stored text starts with a marker, and
 * whatever does not decrypt under the folder's key is handed back as it is. The key file appears
 * with the first value protected, not with the store object, and a second store on the same folder
 * reads the values of the first. The remaining cases cover the file's permissions, a full disk, a
 * damaged key and the length a database column needs.
 */
#include "security/TMVSecretStore.h"

#include "EMVException.h"
#include "TSmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Each test has a new, empty folder and therefore starts without a key.
class SecretStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir FFolder;
};

} // namespace

TEST_F(SecretStoreTest, ProtectsAndReadsBack)
{
    TMVSecretStore store(FFolder.path());
    // Accents, both kinds of quote and a semicolon must come back unchanged.
    const QString clear = QStringLiteral("s3nh@ çã ' \"; drop");
    const QString stored = store.Protect(clear);
    EXPECT_TRUE(stored.startsWith(QLatin1String(TMVSecretStore::Marker)));
    EXPECT_FALSE(stored.contains(clear));
    EXPECT_TRUE(store.IsProtected(stored));
    EXPECT_EQ(store.Unprotect(stored), clear);
    // The length is computed from UTF-8 bytes, not characters: this text has 18 characters but 20
    // bytes, as "ç" and "ã" take two each.
    EXPECT_EQ(stored.size(), TMVSecretStore::ProtectedLength(clear.toUtf8().size()));
}

// A differing result keeps two equal passwords from being recognised as equal in the database.
TEST_F(SecretStoreTest, EveryValueGetsItsOwnNonce)
{
    TMVSecretStore store(FFolder.path());
    const QString first = store.Protect(QStringLiteral("mesma"));
    const QString second = store.Protect(QStringLiteral("mesma"));
    EXPECT_NE(first, second);
    EXPECT_EQ(store.Unprotect(first), store.Unprotect(second));
}

// An empty password has nothing to protect, so neither direction has a reason to create the key
// file.
TEST_F(SecretStoreTest, EmptyStaysEmptyAndCreatesNoKey)
{
    TMVSecretStore store(FFolder.path());
    EXPECT_EQ(store.Protect(QString()), QString());
    EXPECT_EQ(store.Unprotect(QString()), QString());
    EXPECT_FALSE(QFile::exists(store.KeyFilePath()));
}

TEST_F(SecretStoreTest, KeyFileIsOwnerOnlyAndSurvivesTheStore)
{
    QString stored;
    {
        // This store is gone before the second one is made, so the second can have the key only
        // from the file.
        TMVSecretStore store(FFolder.path());
        stored = store.Protect(QStringLiteral("segredo"));
    }
    QFile key(FFolder.filePath(QLatin1String(TMVSecretStore::KeyFileName)));
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), TMVSecretStore::KeyLength);
    // In Qt's permission flags the last two hexadecimal digits are group and others, so 0x0077
    // must give no bit at all.
    EXPECT_EQ(key.permissions() & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    TMVSecretStore again(FFolder.path());
    EXPECT_EQ(again.Unprotect(stored), QStringLiteral("segredo"));
}

TEST_F(SecretStoreTest, KeyOnAFullDiskIsNotCreatedAndTheDiskIsNamed)
{
    TSmallDisk disco(64 * 1024);
    // Where the small disk cannot be mounted, the test is skipped with the reason instead of
    // failing.
    if (!disco.IsMounted())
        GTEST_SKIP() << disco.SkipReason().toStdString();
    ASSERT_TRUE(disco.FillLeaving(0));
    TMVSecretStore store(disco.Path());
    try {
        store.Protect(QStringLiteral("segredo"));
        FAIL() << "a key was written on a full disk";
    } catch (const EMVException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("O disco está cheio"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(store.KeyFilePath()));
    // Looks at the folder as well as the key's name, so that a partly written file left under
    // another visible name is found too.
    EXPECT_EQ(QDir(disco.Path()).entryList(QDir::Files).size(), 0);
}

TEST_F(SecretStoreTest, KeyFileOpenToOthersIsTightened)
{
    TMVSecretStore store(FFolder.path());
    const QString stored = store.Protect(QStringLiteral("x"));
    QFile::setPermissions(store.KeyFilePath(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther);
    // A new store has to read the key from the file, and the loosened permissions must be gone
    // afterwards.
    TMVSecretStore reader(FFolder.path());
    EXPECT_EQ(reader.Unprotect(stored), QStringLiteral("x"));
    EXPECT_EQ(QFile::permissions(store.KeyFilePath()) & 0x0077, QFileDevice::Permissions());
}

// Values written before the passwords were protected, and values that do not
// decrypt (another installation's key, a damaged value), are clear text.
TEST_F(SecretStoreTest, ValuesThatDoNotDecryptAreReadAsClearText)
{
    TMVSecretStore store(FFolder.path());
    QString tampered = store.Protect(QStringLiteral("original"));
    // Writes "B" where an "A" already stands, so the character differs from the original whatever
    // it was.
    tampered[tampered.size() - 3]
        = tampered[tampered.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QTemporaryDir otherFolder;
    TMVSecretStore other(otherFolder.path());
    const QString foreign = other.Protect(QStringLiteral("de outra máquina"));

    // In turn: no marker, a marker with invalid base64, a marker alone, a marker with too little
    // data, a damaged value and one made with another folder's key.
    const QString cases[] = { QStringLiteral("senhaAntiga"), QStringLiteral("ENC1:não é base64!"),
        QStringLiteral("ENC1:"), QStringLiteral("ENC1:QUJD"), tampered, foreign };
    for (const QString &value : cases) {
        EXPECT_FALSE(store.IsProtected(value)) << value.toStdString();
        EXPECT_EQ(store.Unprotect(value), value) << value.toStdString();
    }
}

// Reading must not create a key: the value comes back as stored and the folder stays without a key
// file.
TEST_F(SecretStoreTest, UnprotectWithoutKeyFileLeavesTheValue)
{
    QString stored;
    {
        QTemporaryDir elsewhere;
        TMVSecretStore writer(elsewhere.path());
        stored = writer.Protect(QStringLiteral("segredo"));
    }
    TMVSecretStore store(FFolder.path());
    EXPECT_EQ(store.Unprotect(stored), stored);
    EXPECT_FALSE(QFile::exists(store.KeyFilePath()));
}

TEST_F(SecretStoreTest, DamagedKeyFileIsReportedOnSave)
{
    QFile key(FFolder.filePath(QLatin1String(TMVSecretStore::KeyFileName)));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    // A key of the wrong size makes saving fail with an error, while reading still returns the
    // value as it stands.
    key.write("curta");
    key.close();
    TMVSecretStore store(FFolder.path());
    EXPECT_THROW(store.Protect(QStringLiteral("x")), EMVException);
    EXPECT_EQ(store.Unprotect(QStringLiteral("ENC1:QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo")),
        QStringLiteral("ENC1:QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo"));
}

TEST(SecretStoreLength, ColumnCapacity)
{
    struct Case {
        int column;
        int maxPlain;
    };
    // 100-character columns hold a 43-byte password; a 50-character one only 5.
    for (const Case c : { Case { 100, 43 }, Case { 50, 5 }, Case { 255, 159 }, Case { 20, 0 } }) {
        // The figures fit a 5-character marker followed by unpadded base64 of the password and 28
        // more bytes. For 100 characters, 95 remain, which hold 71 bytes, and 71 - 28 = 43. For
        // 20, the 15 remaining hold 11 bytes, too few for any password, so the result is 0.
        EXPECT_EQ(TMVSecretStore::MaxPlainBytes(c.column), c.maxPlain) << c.column;
        if (c.maxPlain > 0) {
            // The maximum must be exact: it still fits, and one byte more does not.
            EXPECT_LE(TMVSecretStore::ProtectedLength(c.maxPlain), c.column);
            EXPECT_GT(TMVSecretStore::ProtectedLength(c.maxPlain + 1), c.column);
        }
    }
    EXPECT_TRUE(TMVSecretStore::Fits(QString(43, QLatin1Char('a')), 100));
    EXPECT_FALSE(TMVSecretStore::Fits(QString(44, QLatin1Char('a')), 100));
    // An empty password is stored empty, so it fits even a column too short for any protected
    // value.
    EXPECT_TRUE(TMVSecretStore::Fits(QString(), 10));
}
