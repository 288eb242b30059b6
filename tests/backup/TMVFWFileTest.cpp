/*
 * Checks TMVFWFile's packing and unpacking on disk: round trips judged by outside programs, bad or
 * missing input, writes that fail and cancels. Most failure tests go through
 * ExpectFailureLeavesFolder, which notes the folder and the target, runs the action and demands
 * that both stay as they were. Observers count the progress reports and can ask for a stop at a
 * chosen one, so a test can first count the reports and then cancel at each of them in turn.
 */
#include "BackupTestFiles.h"
#include "EMVException.h"
#include "IObserver.h"
#include "TMVFWFile.h"
#include "TMVParallelDeflate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace BackupTestFiles;

namespace {

// Taken from the packer itself, so the sizes built on it keep falling on block edges if the block
// size changes.
constexpr qsizetype Block = TMVParallelDeflate::DefaultBlockSize;

// Counts notifications and asks to stop from the given one on (0: never).
class TCancelAt : public IObserver
{
public:
    explicit TCancelAt(int at = 0) : FAt(at) {}
    void Update(const TSubject &subject) override
    {
        ++FCalls;
        FLastPosition = subject.SubjectInfo().Position;
        FMax = subject.SubjectInfo().Max;
    }
    // With FAt 3 the answer is no after two updates and yes from the third on. Once given, the yes
    // stays, so it does not matter how often the operation asks.
    bool UserCanceled() const override { return FAt > 0 && FCalls >= FAt; }
    int Calls() const { return FCalls; }
    int LastPosition() const { return FLastPosition; }
    int Max() const { return FMax; }

private:
    int FAt;
    int FCalls = 0;
    int FLastPosition = -1;
    int FMax = -1;
};

// Lowers the largest file this process may write, for the life of the object:
// a write past it fails as on a full disk.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write returns an error that the product can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FSaved);
        rlimit lowered = FSaved;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        lowered.rlim_cur = bytes;
        FApplied = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &FSaved); }
    // Tests must assert this first: without the limit the writes would succeed and the failure
    // under test would not happen.
    bool Applied() const { return FApplied; }

private:
    rlimit FSaved{};
    bool FApplied = false;
};

class TMVFWFileTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return FFolder.filePath(name); }

    // A backup of the given bytes, made by the product.
    QString MakeBackup(const QByteArray &bytes, const QString &name = QStringLiteral("copia.rpsk"))
    {
        // The source stays in the folder as origem.rpsd, where tests use it again for comparing or
        // packing; another call overwrites it.
        WriteFile(Path(QStringLiteral("origem.rpsd")), bytes);
        TMVFWFile::FileZip(Path(QStringLiteral("origem.rpsd")), Path(name));
        return Path(name);
    }

    // Runs action, which must fail, and checks that the folder holds exactly what it held before.
    template <typename Action>
    QString ExpectFailureLeavesFolder(Action action, const QString &target)
    {
        const QStringList before = FolderEntries(FFolder.path());
        // A target that does not exist reads as the "<missing>" marker both times, so the same
        // comparison also proves that none was created.
        const QByteArray targetBefore = ReadFile(target);
        QString message;
        try {
            action();
            ADD_FAILURE() << "the operation did not fail";
        } catch (const EMVException &error) {
            message = error.message();
        }
        EXPECT_EQ(FolderEntries(FFolder.path()), before);
        EXPECT_TRUE(ReadFile(target) == targetBefore) << "the target changed";
        return message;
    }

    QTemporaryDir FFolder;
};

// One input for the round trip: Random picks bytes that hardly shrink, otherwise the text-like
// rows are used, and Name becomes part of the test's name.
struct TRoundTripCase
{
    const char *Name;
    qsizetype Size;
    bool Random;
};

class TMVFWFileRoundTrip : public TMVFWFileTest, public ::testing::WithParamInterface<TRoundTripCase>
{
};

TEST_P(TMVFWFileRoundTrip, BackupIsOneZlibStreamThatAnyZlibInflatesToTheSource)
{
    const TRoundTripCase &tc = GetParam();
    const QByteArray source = tc.Random ? RandomBytes(tc.Size, 7) : CompressibleBytes(tc.Size, 7);
    const QString backup = MakeBackup(source);

    const QByteArray stream = ReadFile(backup);
    // Even an empty source gives a two-byte header and a four-byte checksum, so fewer than six
    // bytes cannot be a whole stream.
    ASSERT_GE(stream.size(), 6);
    // 0x78 stands for deflate with a 32 KiB window and 0xDA marks the strongest compression. Read
    // as one number, 0x78DA is 30938, or 31 times 998; a zlib header must divide by 31.
    EXPECT_EQ(quint8(stream[0]), 0x78);
    EXPECT_EQ(quint8(stream[1]), 0xDA);

    QString detail;
    EXPECT_TRUE(PythonZlibInflatesTo(backup, Path(QStringLiteral("origem.rpsd")), detail))
        << detail.toStdString();

    QProcess pigz;
    // The option -c sends the result to standard output, which goes straight to this file; that is
    // why pigz.out is in the list at the end.
    pigz.setStandardOutputFile(Path(QStringLiteral("pigz.out")));
    pigz.start(QStringLiteral("pigz"), {QStringLiteral("-d"), QStringLiteral("-z"), QStringLiteral("-c"), backup});
    ASSERT_TRUE(pigz.waitForFinished(120000)) << pigz.errorString().toStdString();
    EXPECT_EQ(pigz.exitCode(), 0) << pigz.readAllStandardError().toStdString();
    EXPECT_TRUE(ReadFile(Path(QStringLiteral("pigz.out"))) == source) << "pigz -d -z gave other bytes";

    const QString restored = Path(QStringLiteral("restaurado.rpsd"));
    // The old content is longer than the empty and the one-byte source, so a restore that only
    // wrote over the start would leave a tail behind.
    WriteFile(restored, QByteArray("conteúdo antigo, mais longo que o novo em alguns casos"));
    TMVFWFile::FileUnZip(backup, restored);
    EXPECT_TRUE(ReadFile(restored) == source) << "the restore gave other bytes";
    EXPECT_EQ(FolderEntries(FFolder.path()),
              QStringList({"copia.rpsk", "origem.rpsd", "pigz.out", "restaurado.rpsd"}));
}

// The sizes lie on and around the block edge: Block fills one block exactly, and Block + 1 leaves
// a single byte for a second. With blocks of 128 KiB, 5 MiB + 77 makes 40 full blocks and a last
// one of 77 bytes. The names have no blanks because the test framework accepts only letters,
// digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TMVFWFileRoundTrip,
    ::testing::Values(TRoundTripCase{"empty", 0, false}, TRoundTripCase{"oneByte", 1, true},
                      TRoundTripCase{"exactlyOneBlock", Block, true},
                      TRoundTripCase{"oneBlockPlusOne", Block + 1, true},
                      TRoundTripCase{"compressibleBlockPlusOne", Block + 1, false},
                      TRoundTripCase{"multiMegabyteRandom", 5 * 1024 * 1024 + 77, true},
                      TRoundTripCase{"multiMegabyteCompressible", 6 * 1024 * 1024 + 3, false}),
    [](const ::testing::TestParamInfo<TRoundTripCase> &info) { return std::string(info.param.Name); });

TEST_F(TMVFWFileTest, AFileThatIsNotAZlibStreamCannotBeRestored)
{
    const QString notBackup = Path(QStringLiteral("falso.rpsk"));
    WriteFile(notBackup, RandomBytes(300000, 3));
    const QString target = Path(QStringLiteral("banco.rpsd"));
    // The target holds real content, so the test can see that a refused file does not cost the
    // user the existing database.
    WriteFile(target, CompressibleBytes(50000, 1));

    const QString message = ExpectFailureLeavesFolder([&] { TMVFWFile::FileUnZip(notBackup, target); }, target);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível descompactar o arquivo \"%1\".\r\n"
                                                  "O arquivo está danificado ou não é um arquivo de backup do ")
                                       .arg(notBackup)))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("Error"))) << "no class name: " << message.toStdString();
}

TEST_F(TMVFWFileTest, AMissingSourceIsNamedInTheMessage)
{
    const QString missing = Path(QStringLiteral("nao-existe.rpsk"));
    const QString expected = QStringLiteral("O arquivo \"%1\" não foi encontrado!").arg(missing);
    // This target is never created beforehand, so the helper also shows that a missing source
    // leaves no empty file under the target's name.
    const QString target = Path(QStringLiteral("alvo"));
    EXPECT_EQ(ExpectFailureLeavesFolder([&] { TMVFWFile::FileUnZip(missing, target); }, target), expected);
    EXPECT_EQ(ExpectFailureLeavesFolder([&] { TMVFWFile::FileZip(missing, target); }, target), expected);
}

TEST_F(TMVFWFileTest, ATargetThatIsTheSourceIsRefused)
{
    const QString file = Path(QStringLiteral("banco.rpsd"));
    WriteFile(file, CompressibleBytes(10000, 2));
    // Source and target are the same file here, so the helper's check of the target also proves
    // that the source keeps its bytes.
    const QString message = ExpectFailureLeavesFolder([&] { TMVFWFile::FileZip(file, file); }, file);
    EXPECT_TRUE(message.contains(QStringLiteral("é o próprio arquivo de origem"))) << message.toStdString();
}

// A stream cut anywhere, or with a byte changed or added, fails and leaves the target as it was.
TEST_F(TMVFWFileTest, ADamagedStreamFailsWithoutTouchingTheTarget)
{
    // Three full blocks and 500 bytes make four blocks, so the cut in the middle falls well inside
    // the compressed data.
    const QByteArray stream = ReadFile(MakeBackup(CompressibleBytes(3 * Block + 500, 4)));
    const qsizetype n = stream.size();
    struct TDamage
    {
        const char *Name;
        QByteArray Bytes;
    };
    QByteArray badChecksum = stream;
    // The last byte belongs to the checksum, so the data still inflates in full and only the
    // comparison of checksums can find the damage.
    badChecksum[n - 1] = char(badChecksum[n - 1] ^ 0x01);
    // The cuts go from nothing at all to a trailer with two of its four bytes. In the last case
    // the stream itself is whole, so the extra bytes must be noticed after its end.
    const TDamage damages[] = {
        {"empty file", QByteArray()},
        {"header only", stream.left(2)},
        {"cut after a few bytes", stream.left(10)},
        {"cut in the middle", stream.left(n / 2)},
        {"cut inside the trailer", stream.left(n - 2)},
        {"checksum changed", badChecksum},
        {"bytes after the stream", stream + QByteArray("PK\x03\x04")},
    };
    const QString target = Path(QStringLiteral("banco.rpsd"));
    const QString damaged = Path(QStringLiteral("danificado.rpsk"));
    WriteFile(target, RandomBytes(70000, 9));
    for (const TDamage &damage : damages) {
        SCOPED_TRACE(damage.Name);
        // Written before the helper takes its snapshot, so the damaged file counts as part of the
        // folder's state.
        WriteFile(damaged, damage.Bytes);
        const QString message = ExpectFailureLeavesFolder([&] { TMVFWFile::FileUnZip(damaged, target); }, target);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível descompactar o arquivo \"%1\".").arg(damaged)))
            << message.toStdString();
    }
}

// A write that fails half-way (as on a full disk) keeps the old file, for a
// restore over a database and for a backup over an older backup.
TEST_F(TMVFWFileTest, AWriteFailureHalfWayKeepsTheOldFile)
{
    // Random bytes hardly shrink, so the backup is also about 3 MiB and both directions run past
    // the 1 MiB limit. Repeating text could pack small enough to fit under it.
    const QByteArray source = RandomBytes(3 * 1024 * 1024, 5);
    const QString backup = MakeBackup(source);
    const QString database = Path(QStringLiteral("banco.rpsd"));
    const QString olderBackup = Path(QStringLiteral("antigo.rpsk"));
    WriteFile(database, CompressibleBytes(100000, 6));
    WriteFile(olderBackup, QByteArray("backup anterior"));

    // Set only after the files above are written, since two of them are larger than the limit. It
    // stays in force for both operations, until the test ends.
    TFileSizeLimit limit(1024 * 1024);
    ASSERT_TRUE(limit.Applied());
    const QString restoreMessage =
        ExpectFailureLeavesFolder([&] { TMVFWFile::FileUnZip(backup, database); }, database);
    EXPECT_TRUE(restoreMessage.startsWith(QStringLiteral("Não foi possível descompactar o arquivo")))
        << restoreMessage.toStdString();
    // Packs the source that MakeBackup left in the folder, this time over an older backup that has
    // to survive.
    const QString backupMessage = ExpectFailureLeavesFolder(
        [&] { TMVFWFile::FileZip(Path(QStringLiteral("origem.rpsd")), olderBackup); }, olderBackup);
    EXPECT_TRUE(backupMessage.startsWith(QStringLiteral("Não foi possível compactar o arquivo \"%1\".\r\n")
                                             .arg(Path(QStringLiteral("origem.rpsd")))))
        << backupMessage.toStdString();
    EXPECT_FALSE(backupMessage.contains(QStringLiteral("Error "))) << "no class name: " << backupMessage.toStdString();
}

// Cancelling at any notification stops with EMVCanceled and leaves nothing behind.
TEST_F(TMVFWFileTest, ACancelAtAnyPointLeavesNothingBehind)
{
    // The restore reports once per MiB written, the backup once per 128 KiB block read.
    const QString backup = MakeBackup(CompressibleBytes(9 * 1024 * 1024, 8));
    // Replaces the 9 MiB source with one of five blocks and 10 bytes, now that the backup for the
    // restore is made. Both operations still report several times, while the loop over the reports
    // stays short.
    WriteFile(Path(QStringLiteral("origem.rpsd")), CompressibleBytes(5 * Block + 10, 8));
    const QString database = Path(QStringLiteral("banco.rpsd"));
    const QString newBackup = Path(QStringLiteral("novo.rpsk"));
    WriteFile(database, QByteArray("banco atual"));

    struct TOperation
    {
        const char *Name;
        std::function<void(TMVFWFile &, const QString &target)> Run;
        QString Target;
    };
    const TOperation operations[] = {
        {"restore", [&](TMVFWFile &file, const QString &target) { file.UnZip(backup, target); }, database},
        {"backup",
         [&](TMVFWFile &file, const QString &target) { file.Zip(Path(QStringLiteral("origem.rpsd")), target); },
         newBackup},
    };
    for (const TOperation &operation : operations) {
        SCOPED_TRACE(operation.Name);
        // A first run without a cancel counts the reports. It writes to a scratch file, so the
        // real targets keep their state for the rounds below.
        TCancelAt counter;
        TMVFWFile probe;
        probe.AddObserver(&counter);
        operation.Run(probe, Path(QStringLiteral("scratch")));
        ASSERT_TRUE(QFile::remove(Path(QStringLiteral("scratch"))));
        // With three or more reports, the loop below cancels at least once at the start, once on
        // the way and once at the end.
        ASSERT_GE(counter.Calls(), 3);
        EXPECT_EQ(counter.LastPosition(), counter.Max());

        // The last round cancels at the final report, when the position has already reached the
        // maximum: even then the target must not be replaced.
        for (int at = 1; at <= counter.Calls(); ++at) {
            SCOPED_TRACE(at);
            // Each round has its own TMVFWFile and its own observer, so the count starts at 0 and
            // no earlier cancel carries over.
            TMVFWFile file;
            TCancelAt canceller(at);
            file.AddObserver(&canceller);
            const QStringList before = FolderEntries(FFolder.path());
            // For the backup the target does not exist yet, so the check after the cancel proves
            // that none was created; for the restore it proves that the old database is intact.
            const QByteArray targetBefore = ReadFile(operation.Target);
            EXPECT_THROW(operation.Run(file, operation.Target), EMVCanceled);
            EXPECT_EQ(FolderEntries(FFolder.path()), before);
            EXPECT_TRUE(ReadFile(operation.Target) == targetBefore);
        }
    }
}

} // namespace
