/*
 * Checks Ed25519 signatures with OpenSSL against the 32-byte key held in FPublicKey. VerifyFile
 * reads both files and hands them to Verify, and every failure on the way, from a missing key to
 * an unreadable file, gives the same false.
 */
#include "TMVFWSignature.h"

#include <QFile>
#include <openssl/evp.h>

#ifndef LUMO_SIGNING_PUBLIC_KEY
#define LUMO_SIGNING_PUBLIC_KEY ""
#endif

TMVFWSignature::TMVFWSignature()
    : FPublicKey(QByteArray::fromHex(QByteArray(LUMO_SIGNING_PUBLIC_KEY)))
{
}

TMVFWSignature::TMVFWSignature(const QByteArray &rawPublicKey)
    : FPublicKey(rawPublicKey)
{
}

bool TMVFWSignature::Verify(const QByteArray &data, const QByteArray &signature) const
{
    if (!HasKey())
        return false;
    QByteArray raw = signature;
    // Any size other than 64 is taken as Base64 text, with a final line break trimmed. A bad
    // character makes the decoding return nothing, which the next size check refuses.
    if (raw.size() != 64)
        raw = QByteArray::fromBase64(signature.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (raw.size() != 64)
        return false;
    EVP_PKEY *key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char *>(FPublicKey.constData()), 32);
    if (!key)
        return false;
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    bool valid = false;
    // The digest stays null because Ed25519 does its own hashing; it also needs the data in one
    // call, not in pieces.
    if (context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1) {
        // Only 1 means a match: 0 is a mismatch and a negative value an error, so the result must
        // not be used as a plain truth value.
        valid = EVP_DigestVerify(context, reinterpret_cast<const unsigned char *>(raw.constData()),
                                 static_cast<size_t>(raw.size()),
                                 reinterpret_cast<const unsigned char *>(data.constData()),
                                 static_cast<size_t>(data.size()))
                == 1;
    }
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return valid;
}

bool TMVFWSignature::VerifyFile(const QString &path, const QString &signaturePath) const
{
    QFile file(path);
    QFile signature(signaturePath);
    if (!file.open(QIODevice::ReadOnly) || !signature.open(QIODevice::ReadOnly))
        return false;
    return Verify(file.readAll(), signature.readAll());
}
