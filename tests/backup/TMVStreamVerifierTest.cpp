/*
 * Feeds complete, altered and cut zlib streams to the verifier and compares its verdict with the
 * source it was given. Zlib builds the streams, Check feeds them in pieces and turns the outcome
 * of Finish into text, and the table names the expected message. The same verdict is required for
 * large and tiny pieces.
 */
#include "BackupTestFiles.h"
#include "EMVException.h"
#include "TMVStreamVerifier.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace BackupTestFiles;

// The check a backup's stream gets while it is written: exactly the source,
// in one whole stream, nothing more, whatever the size of the pieces it is
// written in.
namespace {

QByteArray Zlib(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
              uLong(data.size()), 9);
    out.truncate(qsizetype(size));
    return out;
}

// The verifier's message, empty when the stream passed.
QString Check(const QByteArray &source, const QByteArray &stream, qsizetype piece)
{
    TMVStreamVerifier verifier(source.constData(), source.size());
    // The last piece is cut to what is left. Feed stands outside the try, so the verdict has to
    // come from Finish, even when the stream goes wrong in an early piece.
    for (qsizetype at = 0; at < stream.size(); at += piece)
        verifier.Feed(stream.constData() + at, std::min(piece, stream.size() - at));
    try {
        verifier.Finish();
        return QString();
    } catch (const EMVFileError &e) {
        return e.message();
    }
}

TEST(TMVStreamVerifier, OnlyTheWholeStreamOfTheSourcePasses)
{
    const QByteArray source = CompressibleBytes(3 * 1024 * 1024 + 17, 7);
    const QByteArray stream = Zlib(source);
    QByteArray changed = source;
    // Flipping one bit keeps the length, so comparing sizes cannot reveal this change; the bytes
    // themselves have to be compared.
    changed[qsizetype(2 * 1024 * 1024)] = char(changed[qsizetype(2 * 1024 * 1024)] ^ 1);
    QByteArray badChecksum = stream;
    // The last byte belongs to the Adler-32 at the end, so the content still unpacks correctly and
    // the checksum alone is wrong.
    badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 0x55);
    const struct
    {
        const char *Name;
        QByteArray Stream;
        QString Said; // empty: passes
    } cases[] = {
        {"inteiro", stream, QString()},
        {"de outro conteudo", Zlib(changed), QStringLiteral("o conteúdo gravado difere do original")},
        {"cortado", stream.left(stream.size() / 2), QStringLiteral("termina antes do fim")},
        {"sem o fim", stream.left(stream.size() - 2), QStringLiteral("termina antes do fim")},
        {"com sobra", stream + QByteArray("resto"), QStringLiteral("há dados depois do fim do fluxo")},
        {"soma errada", badChecksum, QStringLiteral("não se descompacta")},
        {"nao zlib", RandomBytes(4096, 3), QStringLiteral("não se descompacta")},
        {"de parte", Zlib(source.left(source.size() / 3)), QStringLiteral("não contém o original inteiro")},
    };
    for (const auto &c : cases) {
        for (const qsizetype piece : {qsizetype(1) << 20, qsizetype(40000), qsizetype(7)}) {
            // Limits the number of calls: 4 MiB in pieces of 7 bytes would already take about
            // 600,000.
            if (piece == 7 && c.Stream.size() > 4 * 1024 * 1024)
                continue;
            // With pieces of 1 MiB the 4096 random bytes arrive in a single call; with 7 bytes,
            // even the checksum can be split between two.
            const QString said = Check(source, c.Stream, piece);
            if (c.Said.isEmpty())
                EXPECT_EQ(said, QString()) << c.Name << " in pieces of " << piece;
            else
                EXPECT_TRUE(said.contains(c.Said)) << c.Name << " in pieces of " << piece << ": " << said.toStdString();
        }
    }
}

} // namespace
