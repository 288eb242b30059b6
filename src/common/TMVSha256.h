#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

// SHA-256 of a stream of bytes, through OpenSSL: about seven times the speed
// of QCryptographicHash here, which counts when every RPS file written is
// hashed as it is written.
class TMVSha256
{
public:
    TMVSha256();
    ~TMVSha256();
    TMVSha256(const TMVSha256 &) = delete;
    TMVSha256 &operator=(const TMVSha256 &) = delete;

    void Adicionar(QByteArrayView dados);
    // The digest of everything added so far (the object can take more).
    QByteArray Resultado() const;
    QString Hex() const { return QString::fromLatin1(Resultado().toHex()); }

private:
    struct TContexto;
    std::unique_ptr<TContexto> FContexto;
};
