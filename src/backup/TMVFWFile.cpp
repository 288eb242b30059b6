/*
 * Compresses a file into a zlib stream and inflates it back, replacing the target only at the very
 * end. The source is mapped into memory, the compressor or inflater writes through a sink into a
 * TMVSafeFileWriter, and Commit puts the finished file in place. When zipping, the sink also feeds
 * a verifier that compares the stream with the source bytes. Progress callbacks notify the
 * observers and turn a cancel into an exception, which unwinds the operation before Commit.
 */
#include "TMVFWFile.h"

#include "EZlibError.h"
#include "TMVParallelDeflate.h"
#include "TMVSafeFileWriter.h"
#include "TMVStreamInflate.h"
#include "TMVExplicacaoFalha.h"
#include "TMVStreamVerifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// "Não foi possível compactar o arquivo "x"." CR LF, then what went wrong
// in words the user can act on, with the technical reason below it.
QString FailureText(const QString &action, const QString &path, const std::exception &error)
{
    // Both values go into one arg call, so a path that itself contains "%1" or "%2" is not taken
    // for a placeholder.
    return QStringLiteral("Não foi possível %1 o arquivo %2.").arg(action, TMVFWFile::Quoted(path)) + LineBreak
        + TMVExplicacaoFalha::Mensagem(error);
}

// A file mapped whole, read-only; an empty file maps to nothing. A private
// mapping may be changed in memory: the file itself never is.
class TMappedSource
{
public:
    enum class TMapping { Shared, Private };

    // Throws when the file cannot be opened or mapped, so a constructed object is ready to use. An
    // empty file skips the mapping, since zero bytes cannot be mapped, and leaves a null pointer
    // with size 0.
    explicit TMappedSource(const QString &fileName, TMapping mapping = TMapping::Shared) : FFile(fileName)
    {
        if (!FFile.open(QIODevice::ReadOnly))
            throw EMVFileError(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                   .arg(TMVFWFile::Quoted(fileName), FFile.errorString()));
        FSize = FFile.size();
        if (FSize > 0) {
            FData = reinterpret_cast<char *>(FFile.map(
                0, FSize, mapping == TMapping::Private ? QFileDevice::MapPrivateOption : QFileDevice::NoOptions));
            if (!FData)
                throw EMVFileError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                       .arg(TMVFWFile::Quoted(fileName), FFile.errorString()));
        }
    }

    const char *Data() const { return FData; }
    // Writing through this pointer needs the Private mapping; a Shared one of a file opened
    // read-only must not be written to.
    char *PrivateData() { return FData; }
    qint64 Size() const { return FSize; }

private:
    // The mapping belongs to this QFile and ends with it, so pointers from Data() must not outlive
    // the object.
    QFile FFile;
    char *FData = nullptr;
    qint64 FSize = 0;
};

// Writes to the target file and hands the very same bytes, once the file
// took them, to the verifier when there is one. A failed write carries the
// writer's own cause (a full disk named as such), which the file device
// alone would lose.
class TWriterSink : public QIODevice
{
public:
    explicit TWriterSink(TMVSafeFileWriter &target, TMVStreamVerifier *verifier = nullptr)
        : FTarget(target), FVerifier(verifier)
    {
        // Unbuffered, so each write reaches writeData at once and a failure shows on the write
        // that caused it.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        // A short write counts as a failure too. The verifier is fed only after this test, so it
        // never sees bytes the file did not take.
        if (FTarget.Device().write(data, length) != length) {
            setErrorString(FTarget.FailureText());
            return -1;
        }
        if (FVerifier)
            FVerifier->Feed(data, length);
        return length;
    }

private:
    TMVSafeFileWriter &FTarget;
    // Null when nothing is to be verified, as in UnZip; not owned.
    TMVStreamVerifier *FVerifier;
};

} // namespace

QString TMVFWFile::Quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

void TMVFWFile::Zip(const QString &fileSource, const QString &fileTarget, const TPrepareSource &prepare)
{
    // Outside the try, so its messages reach the caller without the "Não foi possível compactar"
    // text around them.
    CheckFiles(fileSource, fileTarget);
    try {
        // A prepare function writes into the mapping, which therefore has to be private; without
        // one the shared mapping is enough.
        TMappedSource source(fileSource, prepare ? TMappedSource::TMapping::Private : TMappedSource::TMapping::Shared);
        if (prepare)
            prepare(source.PrivateData(), source.Size());
        TMVSafeFileWriter target(fileTarget);
        // Created after prepare has run, so the stream is checked against the changed bytes, the
        // same ones the compressor reads.
        TMVStreamVerifier verifier(source.Data(), source.Size());
        TWriterSink sink(target, &verifier);
        StartProgress(source.Size(), QStringLiteral("Compactando..."));
        TMVParallelDeflate().Compress(source.Data(), source.Size(), sink,
                                      [this](qint64 done) { ReportProgress(done); });
        // The order matters: the verifier must accept the whole stream and the writer must finish
        // the file before Commit replaces the target. An exception from either of the first two
        // leaves the old target in place.
        verifier.Finish();
        target.Finish();
        target.Commit();
    } catch (const EMVCanceled &) {
        // Caught ahead of std::exception, so a cancel keeps its type and is not reported as a file
        // error.
        throw;
    } catch (const std::exception &error) {
        throw EMVFileError(FailureText(QStringLiteral("compactar"), fileSource, error));
    }
}

void TMVFWFile::UnZip(const QString &fileSource, const QString &fileTarget,
                      const TBeforeReplace &beforeReplace)
{
    CheckFiles(fileSource, fileTarget);
    // Declared outside the try because the replacement happens after it, but built inside, so a
    // failure to create the temporary file gets the same explanatory text.
    std::optional<TMVSafeFileWriter> target;
    try {
        TMappedSource source(fileSource);
        target.emplace(fileTarget);
        StartProgress(source.Size(), QStringLiteral("Descompactando..."));
        TWriterSink sink(*target);
        TMVStreamInflate().Inflate(source.Data(), source.Size(), sink,
                                   [this](qint64 done) { ReportProgress(done); });
        target->Finish();
    } catch (const EMVCanceled &) {
        throw;
    } catch (const std::exception &error) {
        throw EMVFileError(FailureText(QStringLiteral("descompactar"), fileSource, error));
    }
    // Past the try on purpose: what beforeReplace throws goes on unchanged, and target is then
    // destroyed without a Commit. The source mapping is already gone here.
    if (beforeReplace)
        beforeReplace(target->TemporaryFileName());
    target->Commit();
}

void TMVFWFile::FileZip(const QString &FileSource, const QString &FileTarget)
{
    TMVFWFile().Zip(FileSource, FileTarget);
}

void TMVFWFile::FileUnZip(const QString &FileSource, const QString &FileTarget)
{
    TMVFWFile().UnZip(FileSource, FileTarget);
}

void TMVFWFile::CheckFiles(const QString &fileSource, const QString &fileTarget) const
{
    const QFileInfo source(fileSource);
    // False for a folder as well as for a missing file.
    if (!source.isFile())
        throw EMVFileError(QStringLiteral("O arquivo %1 não foi encontrado!").arg(Quoted(fileSource)));
    const QFileInfo target(fileTarget);
    if (fileTarget.trimmed().isEmpty() || target.isDir())
        throw EMVFileError(QStringLiteral("O arquivo de destino %1 não é válido.").arg(Quoted(fileTarget)));
    // Canonical paths also catch a target that is a link to the source. The exists test comes
    // first because a missing file has an empty canonical path.
    if (target.exists() && target.canonicalFilePath() == source.canonicalFilePath())
        throw EMVFileError(QStringLiteral("O arquivo de destino %1 é o próprio arquivo de origem.")
                               .arg(Quoted(fileTarget)));
}

void TMVFWFile::StartProgress(qint64 totalBytes, const QString &text)
{
    // Rounded up to whole KiB: 0 bytes give 0, 1 byte gives 1, 1024 give 1 and 1025 give 2. A
    // small file thus still has a Max above zero.
    FSubjectInfo.Max = int((totalBytes + 1023) / 1024);
    FSubjectInfo.Position = 0;
    FSubjectInfo.VarText = text;
    NotifyObservers();
    // Asked right after the observers were notified, so a cancel made during that notification
    // stops the work before the first block.
    if (Canceled())
        throw EMVCanceled(QStringLiteral("Operação cancelada pelo usuário."));
}

void TMVFWFile::ReportProgress(qint64 bytesDone)
{
    // Rounded the same way as Max, so the last report ends exactly on it: for 2500 bytes both are
    // 3523 / 1024 = 3.
    FSubjectInfo.Position = int((bytesDone + 1023) / 1024);
    NotifyObservers();
    if (Canceled())
        throw EMVCanceled(QStringLiteral("Operação cancelada pelo usuário."));
}
