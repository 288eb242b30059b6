#include "TMVFWFile.h"

#include "EZlibError.h"
#include "TMVParallelDeflate.h"
#include "TMVSafeFileWriter.h"
#include "TMVStreamInflate.h"
#include "TMVExplicacaoFalha.h"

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
    return QStringLiteral("Não foi possível %1 o arquivo %2.").arg(action, TMVFWFile::Quoted(path)) + LineBreak
        + TMVExplicacaoFalha::Mensagem(error);
}

// The source file, read-only and mapped whole; an empty file maps to nothing.
class TMappedSource
{
public:
    explicit TMappedSource(const QString &fileName) : FFile(fileName)
    {
        if (!FFile.open(QIODevice::ReadOnly))
            throw EMVFileError(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                   .arg(TMVFWFile::Quoted(fileName), FFile.errorString()));
        FSize = FFile.size();
        if (FSize > 0) {
            FData = reinterpret_cast<const char *>(FFile.map(0, FSize));
            if (!FData)
                throw EMVFileError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                       .arg(TMVFWFile::Quoted(fileName), FFile.errorString()));
        }
    }

    const char *Data() const { return FData; }
    qint64 Size() const { return FSize; }

private:
    QFile FFile;
    const char *FData = nullptr;
    qint64 FSize = 0;
};

} // namespace

QString TMVFWFile::Quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

void TMVFWFile::Zip(const QString &fileSource, const QString &fileTarget)
{
    CheckFiles(fileSource, fileTarget);
    try {
        TMappedSource source(fileSource);
        TMVSafeFileWriter target(fileTarget);
        StartProgress(source.Size(), QStringLiteral("Compactando..."));
        TMVParallelDeflate().Compress(source.Data(), source.Size(), target.Device(),
                                      [this](qint64 done) { ReportProgress(done); });
        target.Finish();
        target.Commit();
    } catch (const EMVCanceled &) {
        throw;
    } catch (const std::exception &error) {
        throw EMVFileError(FailureText(QStringLiteral("compactar"), fileSource, error));
    }
}

void TMVFWFile::UnZip(const QString &fileSource, const QString &fileTarget,
                      const TBeforeReplace &beforeReplace)
{
    CheckFiles(fileSource, fileTarget);
    std::optional<TMVSafeFileWriter> target;
    try {
        TMappedSource source(fileSource);
        target.emplace(fileTarget);
        StartProgress(source.Size(), QStringLiteral("Descompactando..."));
        TMVStreamInflate().Inflate(source.Data(), source.Size(), target->Device(),
                                   [this](qint64 done) { ReportProgress(done); });
        target->Finish();
    } catch (const EMVCanceled &) {
        throw;
    } catch (const std::exception &error) {
        throw EMVFileError(FailureText(QStringLiteral("descompactar"), fileSource, error));
    }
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
    if (!source.isFile())
        throw EMVFileError(QStringLiteral("O arquivo %1 não foi encontrado!").arg(Quoted(fileSource)));
    const QFileInfo target(fileTarget);
    if (fileTarget.trimmed().isEmpty() || target.isDir())
        throw EMVFileError(QStringLiteral("O arquivo de destino %1 não é válido.").arg(Quoted(fileTarget)));
    if (target.exists() && target.canonicalFilePath() == source.canonicalFilePath())
        throw EMVFileError(QStringLiteral("O arquivo de destino %1 é o próprio arquivo de origem.")
                               .arg(Quoted(fileTarget)));
}

void TMVFWFile::StartProgress(qint64 totalBytes, const QString &text)
{
    FSubjectInfo.Max = int((totalBytes + 1023) / 1024);
    FSubjectInfo.Position = 0;
    FSubjectInfo.VarText = text;
    NotifyObservers();
    if (Canceled())
        throw EMVCanceled(QStringLiteral("Operação cancelada pelo usuário."));
}

void TMVFWFile::ReportProgress(qint64 bytesDone)
{
    FSubjectInfo.Position = int((bytesDone + 1023) / 1024);
    NotifyObservers();
    if (Canceled())
        throw EMVCanceled(QStringLiteral("Operação cancelada pelo usuário."));
}
