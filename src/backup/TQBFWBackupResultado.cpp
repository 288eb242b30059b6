/*
 * Measures both files once, in the constructor, and builds the texts and the size check from those
 * stored numbers, so an object has to be created after the backup file is complete.
 */
#include "TQBFWBackupResultado.h"

#include "MVFormat.h"

#include <QDir>
#include <QFileInfo>

TQBFWBackupResultado::TQBFWBackupResultado(const QString &arquivoOrigem, const QString &arquivoBackup)
    : FArquivoOrigem(arquivoOrigem), FArquivoBackup(arquivoBackup), FTamanhoOrigem(QFileInfo(arquivoOrigem).size()),
      FTamanhoBackup(QFileInfo(arquivoBackup).size())
{
}

QString TQBFWBackupResultado::TextoArquivo(const QString &path, qint64 bytes, bool onlyWhenPositive)
{
    const QString shown = QDir::toNativeSeparators(path);
    // QFileInfo reports 0 for a missing file; the origin then shows its path alone, while the
    // backup keeps its size text.
    if (onlyWhenPositive && bytes <= 0)
        return shown;
    return shown + QStringLiteral(" (") + MVFormat::FormatFloat(QStringLiteral("##0.0"), TamanhoMB(bytes))
           + QStringLiteral("MB)");
}

QString TQBFWBackupResultado::TextoOrigem() const
{
    return TextoArquivo(FArquivoOrigem, FTamanhoOrigem, true);
}

QString TQBFWBackupResultado::TextoBackup() const
{
    return TextoArquivo(FArquivoBackup, FTamanhoBackup, false);
}

bool TQBFWBackupResultado::PodeEnviarSuporte() const
{
    // The limit is inclusive: 10485760 bytes are exactly 10 MB and still pass.
    return TamanhoMB(FTamanhoBackup) <= LimiteAnexoMB;
}
