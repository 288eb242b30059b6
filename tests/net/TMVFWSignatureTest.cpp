/*
 * Tests the signature check on downloaded files and the start of the remote support tool.
 * Signatures are first verified in memory with throwaway Ed25519 keys, then through real
 * downloads, where a signed download fetches a file and its ".sig" companion from a local server
 * and keeps them only if they match. The last test writes a small script as the tool and watches
 * for the marker file it creates.
 */
#include "EMVNetError.h"
#include "TEd25519TestKey.h"
#include "TLocalPeer.h"
#include "update/TMVFWSignedDownload.h"
#include "update/TSuporteRemoto.h"
#include "EMVException.h"

#include <QThread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TMVFWSignature, AcceptsOnlyTheMakersSignatureOfTheseBytes)
{
    TEd25519TestKey maker;
    TEd25519TestKey other;
    const QByteArray data = QByteArray("#!/bin/sh\necho suporte\n");
    // The verifier gets the public half alone; signing stays with the test key.
    const TMVFWSignature signature(maker.PublicKey());
    QByteArray flipped = data;
    // Index 3 is the "b" of "/bin", so the length stays the same and just the content differs.
    flipped[3] = 'X';
    QByteArray badSignature = maker.Sign(data);
    // Flips the lowest bit of the eleventh byte, the smallest change possible.
    badSignature[10] = static_cast<char>(badSignature[10] ^ 1);
    // An Ed25519 signature has 64 bytes, so left(63) is one byte short. The Base64 form of a right
    // signature is accepted as well as the raw one.
    const QList<std::tuple<const char *, QByteArray, QByteArray, bool>> cases = {
        {"assinatura certa", data, maker.Sign(data), true},
        {"assinatura em Base64", data, maker.Sign(data).toBase64(), true},
        {"um byte trocado no arquivo", flipped, maker.Sign(data), false},
        {"um bit trocado na assinatura", data, badSignature, false},
        {"outra chave", data, other.Sign(data), false},
        {"assinatura vazia", data, QByteArray(), false},
        {"assinatura curta", data, maker.Sign(data).left(63), false},
    };
    for (const auto &[name, bytes, sig, valid] : cases)
        EXPECT_EQ(signature.Verify(bytes, sig), valid) << name;
}

TEST(TMVFWSignature, ABuildWithoutKeyAcceptsNothing)
{
    TEd25519TestKey maker;
    const QByteArray data("qualquer coisa");
    EXPECT_FALSE(TMVFWSignature(QByteArray()).Verify(data, maker.Sign(data)));
}

// Downloads from a real server: the signed file stays, a tampered one is
// deleted and named in the error; only the kept file's signature stays.
TEST(TMVFWSignedDownload, KeepsSignedFilesAndDeletesTamperedOnes)
{
    TEd25519TestKey maker;
    QTemporaryDir served;
    QTemporaryDir target;
    const QByteArray tool("ferramenta de acesso remoto\n");
    // The file closes when the lambda returns, so the server finds complete files. ASSERT_TRUE
    // leaves just the lambda, which it may do because nothing is returned.
    auto write = [&served](const QString &name, const QByteArray &bytes) {
        QFile f(served.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("assinado.bin"), tool);
    write(QStringLiteral("assinado.bin.sig"), maker.Sign(tool));
    write(QStringLiteral("adulterado.bin"), tool + "rm -rf ~\n");
    // A genuine signature, but of the file before the extra line was added, so it must not match
    // the served bytes.
    write(QStringLiteral("adulterado.bin.sig"), maker.Sign(tool));
    write(QStringLiteral("semassinatura.bin"), tool);
    TLocalPeer server(QStringLiteral("api_server.py"), {QStringLiteral("--pasta"), served.path()});
    ASSERT_TRUE(server.Started()) << server.Error().toStdString();

    const TMVFWSignature signature(maker.PublicKey());
    TMVFWDownload download;
    // Built from the two objects above, which are declared first and so outlive it.
    TMVFWSignedDownload signedDownload(download, signature);
    const QString base = QStringLiteral("http://127.0.0.1:%1/arquivos/").arg(server.Port());

    const QString good = target.filePath(QStringLiteral("ZUdeviz"));
    // The local name differs from the one on the server. The signature is stored after the local
    // name, as "ZUdeviz.sig".
    signedDownload.Get(base + QStringLiteral("assinado.bin"), good);
    QFile kept(good);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), tool);

    // The file without a signature can itself be fetched, but its missing ".sig" must count as a
    // failed download, just like a file that does not exist.
    const QList<std::pair<const char *, const char *>> refused = {
        {"adulterado.bin", "não tem uma assinatura digital válida"},
        {"semassinatura.bin", "Ocorreu um erro durante o download: "},
        {"inexistente.bin", "Ocorreu um erro durante o download: "},
    };
    for (const auto &[name, message] : refused) {
        const QString path = target.filePath(QString::fromLatin1(name));
        try {
            signedDownload.Get(base + QString::fromLatin1(name), path);
            ADD_FAILURE() << name;
        } catch (const EMVNetError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(message))) << e.what();
        }
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
    // Comparing the whole folder also catches stray signatures or partial files left by the
    // refused downloads.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("ZUdeviz"), QStringLiteral("ZUdeviz.sig")}));
    EXPECT_TRUE(signature.VerifyFile(good, good + QStringLiteral(".sig")));
}

TEST(TSuporteRemoto, StartsTheToolDetachedWithoutAShell)
{
    QTemporaryDir dir;
    const QString marca = dir.filePath(QStringLiteral("iniciado"));
    // The blanks in the name would split it in two if the path went through a shell command line.
    const QString ferramenta = dir.filePath(QStringLiteral("ferramenta com espaço"));
    QFile script(ferramenta);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marca).toUtf8());
    // Closing writes out the buffered text, and Linux refuses to run a file that is still open for
    // writing. No execute permission is set here, so starting it depends on Iniciar taking care of
    // that.
    script.close();
    TSuporteRemoto::Iniciar(ferramenta);
    // A detached process leaves nothing to wait on, so the marker is polled, for 250 times 20 ms
    // or five seconds at most.
    for (int i = 0; i < 250 && !QFile::exists(marca); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marca));
    EXPECT_THROW(TSuporteRemoto::Iniciar(dir.filePath(QStringLiteral("nao-existe"))), EMVException);
}
