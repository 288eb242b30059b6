/*
 * Encrypts and decrypts short texts with a key that is loaded on first need and then held in FKey.
 * Protect goes through Key, which may create the key file, while Decrypt only loads an existing
 * one, so reading a value never makes a key. Unprotect and IsProtected both rest on Decrypt and
 * differ in what they return when it fails. The length functions mirror the layout Protect writes
 * and must change together with it.
 */
#include "TMVSecretStore.h"

#include "EMVException.h"
#include "TMVFWDBServerLogin.h"
#include "TMVSafeFileWriter.h"
#include "TQBFWAppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

namespace
{

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The deleter frees the context on every way out. Creation can fail and give null, which the
// callers test first.
CipherContext NewContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char *Bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

// The non-const data() detaches a shared buffer, so OpenSSL writes into this array alone.
unsigned char *Bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

// The marker is bound to the cipher text as associated data, so a value
// cannot be moved to another format version without failing authentication.
QByteArray AssociatedData()
{
    return QByteArray(TMVSecretStore::Marker);
}

// OPENSSL_cleanse is used because a plain memset before release may be optimised away.
void Wipe(QByteArray &data)
{
    if (!data.isEmpty())
        OPENSSL_cleanse(data.data(), static_cast<size_t>(data.size()));
    data.clear();
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OthersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
    | QFileDevice::ExeOther;

} // namespace

TMVSecretStore::TMVSecretStore(const QString &folder)
    : FFolder(folder)
{
}

TMVSecretStore::~TMVSecretStore()
{
    Wipe(FKey);
}

const TMVSecretStore &TMVSecretStore::Application()
{
    // Built once, on the first call, so the folder is read only then; the key itself waits until a
    // value needs it.
    static const TMVSecretStore store(TQBFWAppFolder::Path());
    return store;
}

QString TMVSecretStore::KeyFilePath() const
{
    return QDir(FFolder).filePath(QLatin1String(KeyFileName));
}

bool TMVSecretStore::LoadKey(bool createWhenMissing) const
{
    // A key once loaded serves for the life of the store; later changes to the file are not
    // noticed.
    if (!FKey.isEmpty())
        return true;
    const QString path = KeyFilePath();
    // The second round exists for the case where another process creates the file between the
    // check and the commit.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile file(path);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly))
                throw EMVException(
                    QStringLiteral("Não foi possível ler a chave de proteção das senhas: ") + path
                    + QStringLiteral("\r\n") + file.errorString());
            // Asking for one byte too many exposes an oversized file: 40 bytes read as 33 and 20
            // read as 20, and both are refused.
            QByteArray key = file.read(KeyLength + 1);
            file.close();
            if (key.size() != KeyLength) {
                Wipe(key);
                throw EMVException(
                    QStringLiteral("A chave de proteção das senhas está corrompida: ") + path);
            }
            // A key file someone made readable to others is put back to owner only.
            if ((file.permissions() & OthersAccess) != 0)
                file.setPermissions(OwnerOnly);
            FKey = key;
            // FKey shares its buffer with key here. Wipe detaches key before overwriting it, so
            // FKey keeps its bytes.
            Wipe(key);
            return true;
        }
        // A missing key is no error for a reader: a freshly made one could not decrypt an existing
        // value anyway.
        if (!createWhenMissing)
            return false;

        // Written to a private temporary file first, synced, and then given
        // its name only if no file has it: another process never sees a
        // half-written key (a full disk leaves no key file at all), and when
        // two create it at once the loser reads the winner's key.
        QDir().mkpath(FFolder);
        QByteArray key(KeyLength, '\0');
        if (RAND_bytes(Bytes(key), KeyLength) != 1)
            throw EMVException(
                QStringLiteral("Não foi possível gerar a chave de proteção das senhas."));
        try {
            TMVSafeFileWriter temporary(path);
            temporary.Write(key);
            temporary.Finish();
            // Done before the commit, so the key never appears under its final name with wider
            // access.
            QFile::setPermissions(temporary.TemporaryFileName(), OwnerOnly);
            if (temporary.CommitNew()) {
                FKey = key;
                Wipe(key);
                return true;
            }
        } catch (const EMVException &e) {
            Wipe(key);
            throw EMVException(
                QStringLiteral("Não foi possível criar a chave de proteção das senhas: ") + path
                + QStringLiteral("\r\n") + e.message());
        }
        Wipe(key);
        // Lost the race: the next round reads the key the other process wrote.
    }
    throw EMVException(
        QStringLiteral("Não foi possível ler a chave de proteção das senhas: ") + path);
}

// Returns a key of KeyLength bytes or raises, since LoadKey with creation allowed never returns
// false.
const QByteArray &TMVSecretStore::Key() const
{
    LoadKey(true);
    return FKey;
}

QString TMVSecretStore::Protect(const QString &plain) const
{
    if (plain.isEmpty())
        return QString();
    // Fetched before the clear bytes are copied, so a key failure raises while there is nothing to
    // wipe.
    const QByteArray &key = Key();

    QByteArray clear = plain.toUtf8();
    // GCM must not see a nonce twice under one key. A fresh one per call also means that the same
    // password gives a different stored text each time, so stored forms cannot be compared for
    // equality.
    QByteArray nonce(NonceLength, '\0');
    // GCM adds no padding, so the cipher text is exactly as long as the clear bytes.
    QByteArray cipher(clear.size(), '\0');
    QByteArray tag(TagLength, '\0');
    const QByteArray aad = AssociatedData();
    int length = 0;
    int finalLength = 0;

    CipherContext context = NewContext();
    // The order is fixed: cipher, nonce length, key and nonce, associated data (null output), then
    // the text. The tag exists only after the final call. The first failing step stops the chain.
    const bool ok = context && RAND_bytes(Bytes(nonce), NonceLength) == 1
        && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, NonceLength, nullptr) == 1
        && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) == 1
        && EVP_EncryptUpdate(context.get(), nullptr, &length, Bytes(aad), aad.size()) == 1
        && EVP_EncryptUpdate(context.get(), Bytes(cipher), &length, Bytes(clear), clear.size()) == 1
        && EVP_EncryptFinal_ex(context.get(), Bytes(cipher) + length, &finalLength) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagLength, tag.data()) == 1;
    // Wiped before the result is tested, so the failure path leaves no clear bytes in this buffer
    // either.
    Wipe(clear);
    if (!ok)
        throw EMVException(QStringLiteral("Não foi possível proteger a senha informada."));

    // Decrypt cuts the payload at these same fixed offsets. A 6-byte password gives 12 + 6 + 16 =
    // 34 bytes, 46 base64 characters, and 51 with the marker.
    const QByteArray payload = nonce + cipher + tag;
    return QLatin1String(Marker)
        + QString::fromLatin1(
            payload.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

bool TMVSecretStore::Decrypt(const QString &stored, QString &plain) const
{
    if (!stored.startsWith(QLatin1String(Marker)))
        return false;
    // Characters outside Latin-1 do not survive as base64 letters, so the strict decoding below
    // rejects them.
    const QByteArray encoded = stored.mid(static_cast<int>(std::strlen(Marker))).toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(
        encoded, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return false;
    const QByteArray &payload = decoded.decoded;
    // Guarantees that the cipher length computed below is not negative.
    if (payload.size() < NonceLength + TagLength)
        return false;
    if (!LoadKey(false))
        return false;

    const QByteArray nonce = payload.left(NonceLength);
    const QByteArray cipher = payload.mid(NonceLength, payload.size() - NonceLength - TagLength);
    QByteArray tag = payload.right(TagLength);
    QByteArray clear(cipher.size(), '\0');
    const QByteArray aad = AssociatedData();
    int length = 0;
    int finalLength = 0;

    CipherContext context = NewContext();
    const bool ok = context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, NonceLength, nullptr) == 1
        && EVP_DecryptInit_ex(context.get(), nullptr, nullptr, Bytes(FKey), Bytes(nonce)) == 1
        && EVP_DecryptUpdate(context.get(), nullptr, &length, Bytes(aad), aad.size()) == 1
        && EVP_DecryptUpdate(context.get(), Bytes(clear), &length, Bytes(cipher), cipher.size())
            == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagLength, tag.data()) == 1
        && EVP_DecryptFinal_ex(context.get(), Bytes(clear) + length, &finalLength) == 1;
    // The clear bytes count only once the final call has verified the tag; until then, plain is
    // left untouched.
    if (ok)
        plain = QString::fromUtf8(clear);
    Wipe(clear);
    return ok;
}

QString TMVSecretStore::Unprotect(const QString &stored) const
{
    QString plain;
    try {
        if (Decrypt(stored, plain))
            return plain;
    } catch (const EMVException &) {
        // An unreadable key file makes the value unreadable, not the screen:
        // the value is taken as it stands, as any other that does not decrypt.
    }
    return stored;
}

bool TMVSecretStore::IsProtected(const QString &stored) const
{
    QString plain;
    try {
        return Decrypt(stored, plain);
    } catch (const EMVException &) {
        // A key file that cannot be read counts as not protected here, just like a value made with
        // another key.
        return false;
    }
}

int TMVSecretStore::ProtectedLength(int plainBytes)
{
    // Matches Protect, which leaves an empty value empty, without marker or nonce.
    if (plainBytes <= 0)
        return 0;
    // Unpadded base64 takes four characters for three bytes, rounded up, which the + 2 does.
    const int raw = NonceLength + plainBytes + TagLength;
    return static_cast<int>(std::strlen(Marker)) + (raw * 4 + 2) / 3;
}

int TMVSecretStore::MaxPlainBytes(int columnLength)
{
    const int payloadChars = columnLength - static_cast<int>(std::strlen(Marker));
    // Rounds down, as the inverse of ProtectedLength. A column of 50 leaves 45 characters, 33
    // bytes and so 5 for the password; 6 would need 51. Columns too small for nonce and tag give
    // 0.
    const int raw = payloadChars * 3 / 4;
    return qMax(0, raw - NonceLength - TagLength);
}

bool TMVSecretStore::Fits(const QString &plain, int columnLength)
{
    // Counts UTF-8 bytes, not characters: "ç" takes two.
    return ProtectedLength(static_cast<int>(plain.toUtf8().size())) <= columnLength;
}

void TMVSecretStore::ServeDatabaseLogin()
{
    // The store is looked up when the callback runs, not at registration.
    TMVFWDBServerLogin::SetUnprotect([](const QString &stored) { return Application().Unprotect(stored); });
}
