#pragma once

#include <QByteArray>
#include <QString>

// Detached Ed25519 signatures of downloaded files (the update's files, the
// remote-support tool). A file is accepted only when its signature, made
// with the maker's private key, verifies against the public key built into
// the program (LUMO_SIGNING_PUBLIC_KEY at build time: the 32 raw bytes in
// hexadecimal). A build without that key accepts nothing.
class TMVFWSignature
{
public:
    // The key built into the program.
    TMVFWSignature();
    // A given raw 32-byte public key (the tests).
    explicit TMVFWSignature(const QByteArray &rawPublicKey);

    bool HasKey() const { return FPublicKey.size() == 32; }
    // True when `signature` (64 raw bytes, or their Base64 text) is the
    // signature of `data`.
    bool Verify(const QByteArray &data, const QByteArray &signature) const;
    // The file and its signature file; false when either cannot be read.
    bool VerifyFile(const QString &path, const QString &signaturePath) const;

private:
    QByteArray FPublicKey;
};
