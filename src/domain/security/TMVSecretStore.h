#pragma once

#include <QByteArray>
#include <QString>

// Keeps the stored passwords (SMTP and proxy) unreadable at rest.
//
// A value is protected with AES-256-GCM under a 32-byte key kept in a key file
// of mode 0600 in the application folder; every value gets its own random
// 12-byte nonce. The stored form is the marker "ENC1:" followed by the base64
// (no padding) of nonce + cipher text + authentication tag, so it travels in a
// plain VARCHAR column.
//
// Reading is lenient on purpose: a value that does not carry the marker, or
// that does not decrypt with this key, is a clear-text value written before
// the passwords were protected and is returned as it stands; the next save
// protects it. The clear values handled here must never be logged or put in a
// message; this class itself never does either.
class TMVSecretStore
{
public:
    static constexpr const char *KeyFileName = "lumo-senhas.key";
    static constexpr const char *Marker = "ENC1:";
    static constexpr int KeyLength = 32;
    static constexpr int NonceLength = 12;
    static constexpr int TagLength = 16;

    // folder: the application folder, where the key file lives.
    explicit TMVSecretStore(const QString &folder);
    ~TMVSecretStore();
    TMVSecretStore(const TMVSecretStore &) = delete;
    TMVSecretStore &operator=(const TMVSecretStore &) = delete;

    // The store of the application folder (TQBFWAppFolder), made on first use:
    // the one the screens and engines pass to the data-access classes.
    static const TMVSecretStore &Application();
    // Lets the data layer read the server login's stored password
    // (TMVFWDBServerLogin) with the application store.
    static void ServeDatabaseLogin();

    QString KeyFilePath() const;

    // The protected form of a clear value; an empty value stays empty so that
    // "no password" is still recognisable in the column. Creates the key file
    // the first time it is needed. Raises EMVException when the key file
    // cannot be created or read.
    QString Protect(const QString &plain) const;

    // The clear value of a stored one (see the class comment for values that
    // do not decrypt). Never raises for a bad stored value.
    QString Unprotect(const QString &stored) const;

    // True when the stored value decrypts with this store's key.
    bool IsProtected(const QString &stored) const;

    // Length, in characters, of the stored form of a clear value of
    // `plainBytes` UTF-8 bytes, and the largest clear value (in UTF-8 bytes)
    // whose stored form fits a column of `columnLength` characters.
    static int ProtectedLength(int plainBytes);
    static int MaxPlainBytes(int columnLength);
    // Whether the stored form of `plain` fits a column of `columnLength` characters.
    static bool Fits(const QString &plain, int columnLength);

private:
    const QByteArray &Key() const; // loads or creates the key file
    bool LoadKey(bool createWhenMissing) const;
    bool Decrypt(const QString &stored, QString &plain) const;

    QString FFolder;
    mutable QByteArray FKey;
};
