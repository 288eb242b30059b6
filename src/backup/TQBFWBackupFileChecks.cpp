/*
 * Splits a typed file name as plain text and checks it step by step before a backup is written or
 * restored. The first check that fails decides the outcome, so later checks may rely on earlier
 * ones. The split accepts both kinds of slash, and the folder part plus the name part give back
 * the whole text.
 */
#include "TQBFWBackupFileChecks.h"

#include "TQBFWAppFolder.h"
#include "TQBFWAppInfo.h"
#include "TQBFWBackupLib.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A folder that already ends in either slash is left alone: D:/bk becomes D:/bk/, while D:/bk/
// stays as it is.
QString WithDelimiter(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder
                                                                                   : folder + QLatin1Char('/');
}

// The folder part of a typed name: everything before the last delimiter.
QString FolderPart(const QString &fileName)
{
    // lastIndexOf gives -1 for an absent slash, so max picks the later of the two and stays -1
    // when there is none. C:\bk/a.rpsk has its last one at 5, which makes the folder C:\bk/.
    const qsizetype last = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    return last < 0 ? QString() : fileName.left(last + 1);
}

QString NamePart(const QString &fileName)
{
    return fileName.mid(FolderPart(fileName).size());
}

// The extension with its dot ("" when the name has none).
QString Extension(const QString &name)
{
    // The last dot counts: a.tar.rpsk gives .rpsk.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

QString TQBFWBackupFileChecks::NomeInicialBackup(const TQBFWBackupLib &lib)
{
    // A folder made of blanks counts as none.
    QString folder = lib.GetPasta().trimmed();
    if (folder.isEmpty())
        folder = QDir(TQBFWAppFolder::Path()).absolutePath();
    return WithDelimiter(folder) + lib.GetNomeArquivoBackup();
}

// Takes the bare name: both slashes are in the forbidden set, so a full path fails. Codes below 32
// are control characters.
bool TQBFWBackupFileChecks::NomeArquivoValido(const QString &name)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || forbidden.contains(c))
            return false;
    return true;
}

TQBFWOutcome TQBFWBackupFileChecks::VerificarArquivoBackup(const QString &fileName)
{
    const QString name = fileName.trimmed();
    const QString folder = FolderPart(name);
    // A name without a slash is refused, although the system could resolve it against the current
    // folder.
    if (folder.isEmpty())
        return TQBFWOutcome::Failure(QStringLiteral("Pasta Não Informada"),
                                     QStringLiteral("Informe a pasta onde o arquivo de Backup deve ser gerado"));
    if (!QFileInfo(folder).isDir())
        return TQBFWOutcome::Failure(QStringLiteral("Pasta não existe"),
                                     QStringLiteral("O nome da pasta informada não existe.") + Quoted(folder));
    const QString file = NamePart(name);
    if (!NomeArquivoValido(file))
        return TQBFWOutcome::Failure(QStringLiteral("Arquivo inválido"),
                                     QStringLiteral("O nome do arquivo é inválido.") + Quoted(file));
    const QString valid = TQBFWAppInfo().DBInfo().BKDefaultExtension;
    // A name without a dot yields an empty extension, which cannot equal the dot plus valid, so it
    // is refused below.
    const QString extension = Extension(file);
    if (extension.compare(QLatin1Char('.') + valid, Qt::CaseInsensitive) != 0)
        return TQBFWOutcome::Failure(QStringLiteral("Extensão inválida"),
                                     QStringLiteral("A extensão informada é inválida(") + extension
                                         + QStringLiteral("). Extensão válida(.") + valid + QStringLiteral(")."));
    return TQBFWOutcome::Success();
}

TQBFWOutcome TQBFWBackupFileChecks::VerificarArquivoRestaurar(const QString &fileName)
{
    const QString name = fileName.trimmed();
    if (name.isEmpty())
        return TQBFWOutcome::Failure(QStringLiteral("Arquivo não informado"),
                                     QStringLiteral("O Nome do arquivo de Backup não foi informado."));
    const TQBFWAppInfo info;
    const QString extension = Extension(NamePart(name));
    bool known = false;
    // Restoring accepts any extension of the list, whereas a new backup must carry the default
    // one. With an empty list no file passes.
    for (const QString &valid : info.DBInfo().BKExtensionList)
        known = known || extension.compare(QLatin1Char('.') + valid, Qt::CaseInsensitive) == 0;
    if (!known)
        return TQBFWOutcome::Failure(QStringLiteral("Arquivo não encontrado"),
                                     QStringLiteral("O arquivo ") + Quoted(name)
                                         + QStringLiteral(" não possui uma extensão válida para arquivos de backup. "
                                                          "Extensão válida.")
                                         + Quoted(info.GetFilterBK()));
    // isFile is false for a folder as well as for a missing path.
    if (!QFileInfo(name).isFile())
        return TQBFWOutcome::Failure(QStringLiteral("Arquivo inexistente"),
                                     QStringLiteral("O Nome do arquivo não existe. ") + Quoted(name));
    return TQBFWOutcome::Success();
}
