/*
 * Generates an Ed25519 key pair in memory with OpenSSL and gives out the raw public key and
 * signatures made with the private half. The object owns the EVP_PKEY and frees it once, which is
 * why it cannot be copied.
 */
#pragma once

#include <QByteArray>
#include <openssl/evp.h>

// A fresh Ed25519 key pair for one test: signs like the maker would.
class TEd25519TestKey
{
public:
    TEd25519TestKey()
    {
        EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &FKey);
        EVP_PKEY_CTX_free(context);
    }
    ~TEd25519TestKey() { EVP_PKEY_free(FKey); }
    TEd25519TestKey(const TEd25519TestKey &) = delete;
    TEd25519TestKey &operator=(const TEd25519TestKey &) = delete;

    QByteArray PublicKey() const
    {
        QByteArray raw(32, '\0');
        // Passed in as the buffer size; OpenSSL writes back the length used. A raw Ed25519 key has
        // 32 bytes, a signature 64.
        size_t length = 32;
        EVP_PKEY_get_raw_public_key(FKey, reinterpret_cast<unsigned char *>(raw.data()), &length);
        return raw;
    }

    QByteArray Sign(const QByteArray &data) const
    {
        QByteArray signature(64, '\0');
        size_t length = 64;
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        // Ed25519 does its own hashing, so the digest stays null and the data is signed in one
        // call.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, FKey);
        EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(data.constData()), static_cast<size_t>(data.size()));
        EVP_MD_CTX_free(context);
        return signature;
    }

private:
    EVP_PKEY *FKey = nullptr;
};
