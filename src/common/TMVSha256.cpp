/*
 * Feeds bytes step by step into one OpenSSL digest context and reads the result from a duplicate,
 * so Adicionar and Resultado can alternate.
 */
#include "TMVSha256.h"

#include <openssl/evp.h>

#include <stdexcept>

struct TMVSha256::TContexto {
    EVP_MD_CTX *Md = EVP_MD_CTX_new();
    ~TContexto() { EVP_MD_CTX_free(Md); }
};

TMVSha256::TMVSha256() : FContexto(std::make_unique<TContexto>())
{
    // If this throws, the already built FContexto member is still destroyed, which frees the
    // context.
    if (!FContexto->Md || EVP_DigestInit_ex(FContexto->Md, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 unavailable");
}

TMVSha256::~TMVSha256() = default;

void TMVSha256::Adicionar(QByteArrayView dados)
{
    EVP_DigestUpdate(FContexto->Md, dados.data(), static_cast<size_t>(dados.size()));
}

QByteArray TMVSha256::Resultado() const
{
    // Finishing a copy keeps this one open for more data.
    EVP_MD_CTX *copia = EVP_MD_CTX_new();
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int tamanho = 0;
    const bool ok = copia && EVP_MD_CTX_copy_ex(copia, FContexto->Md) == 1
                    && EVP_DigestFinal_ex(copia, reinterpret_cast<unsigned char *>(digest.data()), &tamanho) == 1;
    EVP_MD_CTX_free(copia);
    if (!ok)
        throw std::runtime_error("SHA-256 failed");
    // The buffer starts at EVP_MAX_MD_SIZE bytes; SHA-256 sets tamanho to 32, so the uninitialized
    // tail is cut off.
    digest.resize(tamanho);
    return digest;
}
