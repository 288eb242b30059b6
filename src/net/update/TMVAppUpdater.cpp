/*
 * Carries out an update in three steps that must run in order: BaixarControle fills FPendentes,
 * BaixarArquivos stages those files, and Aplicar hands their names to the folder object for the
 * replacement. FPendentes and the staging folder are the state the steps share. Each step that
 * fails discards the staging folder and raises the same error again, so the caller need not clean
 * up.
 */
#include "TMVAppUpdater.h"

#include "EMVNetError.h"
#include "TMVAppUpdateCheck.h"
#include "TMVFWDownload.h"
#include "TMVFWSignedDownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TMVAppUpdater::TMVAppUpdater(TSetup setup, TMVFWSignature signature)
    : FSetup(std::move(setup))
    , FSignature(std::move(signature))
    , FPasta(FSetup.Pasta)
{
}

// Gives the raw 32 bytes, not hex text, so it must be compared with a raw digest. A file that
// cannot be opened gives an empty result, which equals no real digest.
QByteArray TMVAppUpdater::Sha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

void TMVAppUpdater::BaixarControle()
{
    FPendentes.clear();
    // What an earlier update of this run left goes first (its journal would
    // otherwise be lost with the staging folder).
    FPasta.RemoverSobras();
    if (!QDir().mkpath(FPasta.PastaTemporaria()))
        throw EMVFileError(
            QStringLiteral("Não foi possível criar a pasta ") + FPasta.PastaTemporaria());
    const QString destino = FPasta.PastaTemporaria() + QLatin1Char('/')
        + TMVAppUpdateCheck::INFFileName(FSetup.IdAplicativo);
    TMVFWDownload download;
    download.SetProxy(FSetup.Proxy);
    download.SetLimits(FSetup.Limites);
    download.SetMaxSize(TamanhoMaximoControle);
    try {
        // The signature is dealt with before the text is read; the name is rewritten only
        // afterwards, in memory, because changed bytes would no longer match it.
        TMVFWSignedDownload(download, FSignature).Get(FSetup.ControlUrl.toString(), destino);
        QFile file(destino);
        if (!file.open(QIODevice::ReadOnly))
            throw EMVFileError(
                QStringLiteral("Não foi possível ler o arquivo de controle da atualização."));
        // The entry of the executable follows the name it runs under.
        const QString texto = TMVAppUpdateCheck::RewriteLocalVersion(
            QString::fromUtf8(file.readAll()), FSetup.IdAplicativo, FSetup.NomeExecutavel);
        file.close();
        FControle = TMVUpdateControlFile::Parse(texto, FSetup.ControlUrl);
        for (const TMVUpdateFile &arquivo : FControle.Arquivos()) {
            const QString local = FPasta.Destino(arquivo.Nome);
            // Cheapest test first: a missing file or another size settles it without hashing.
            // Files that already match are left out, so an update interrupted earlier or a partial
            // change downloads only what differs.
            if (!QFileInfo(local).isFile() || QFileInfo(local).size() != arquivo.Tamanho
                || Sha256(local) != arquivo.Sha256)
                FPendentes << arquivo;
        }
    } catch (...) {
        // The list may be half filled when a later entry raises, and a partial list must not reach
        // the next steps.
        FPendentes.clear();
        FPasta.Descartar();
        throw;
    }
}

void TMVAppUpdater::BaixarArquivos(const TOnProgresso &progresso)
{
    try {
        qint64 antes = 0;
        for (int i = 0; i < FPendentes.size(); ++i) {
            Preparar(FPendentes.at(i), i, antes, progresso);
            // Sum of the finished files: with sizes 100 and 50, 20 bytes into the second file are
            // reported as 120 of 150.
            antes += FPendentes.at(i).Tamanho;
        }
    } catch (...) {
        FPasta.Descartar();
        throw;
    }
}

void TMVAppUpdater::Preparar(
    const TMVUpdateFile &arquivo, int indice, qint64 antes, const TOnProgresso &progresso)
{
    qint64 totalGeral = 0;
    for (const TMVUpdateFile &pendente : FPendentes)
        totalGeral += pendente.Tamanho;
    const QString destino = FPasta.Destino(arquivo.Nome);
    const QString preparado = FPasta.Preparado(arquivo.Nome);
    if (!QDir().mkpath(QFileInfo(preparado).path()))
        throw EMVFileError(
            QStringLiteral("Não foi possível criar a pasta ") + QFileInfo(preparado).path());
    TMVFWDownload download;
    download.SetProxy(FSetup.Proxy);
    download.SetLimits(FSetup.Limites);
    // The signed size is also the limit, so a longer file stops during the transfer instead of
    // filling the disk.
    download.SetMaxSize(arquivo.Tamanho);
    if (progresso) {
        // Capturing by reference works because the download object is local and ends with this
        // call, before the values it refers to.
        download.SetProgress([&](qint64 recebidos, qint64) {
            progresso({ indice, recebidos, arquivo.Tamanho, antes + recebidos, totalGeral });
        });
        progresso({ indice, 0, arquivo.Tamanho, antes, totalGeral });
    }
    const QString naoConfere = QStringLiteral("O arquivo ") + arquivo.Nome
        + QStringLiteral(" baixado não confere com o arquivo de controle assinado pelo"
                         " fabricante e foi excluído.");
    try {
        download.Get(arquivo.Url.toString(), preparado);
    } catch (const EMVDownloadTooLarge &) {
        // Too many bytes are the same finding as a wrong digest, so both give one message. The
        // deletion it speaks of happens in BaixarArquivos, which discards the staging folder.
        throw EMVNetError(naoConfere);
    }
    // The size is compared first, which spares hashing a file that came out short.
    if (QFileInfo(preparado).size() != arquivo.Tamanho || Sha256(preparado) != arquivo.Sha256)
        throw EMVNetError(naoConfere);
    // The permissions of the file it replaces; a new one gets the usual ones.
    QFile::Permissions permissoes = QFileInfo(destino).isFile()
        ? QFileInfo(destino).permissions()
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    // A new file starts as 0644 and an executable one becomes 0755; for a file that exists, its
    // own permissions decide and the flag is not used.
    if (!QFileInfo(destino).isFile() && arquivo.Executavel)
        permissoes |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(preparado, permissoes);
    // A closing report, so the file ends at its full size even if the transfer's last report came
    // earlier.
    if (progresso)
        progresso(
            { indice, arquivo.Tamanho, arquivo.Tamanho, antes + arquivo.Tamanho, totalGeral });
}

void TMVAppUpdater::Aplicar()
{
    QStringList nomes;
    for (const TMVUpdateFile &arquivo : FPendentes)
        nomes << arquivo.Nome;
    try {
        // The names go over in one call, since all or none can only be kept by something that
        // knows the whole set.
        FPasta.Substituir(nomes);
    } catch (...) {
        FPasta.Descartar();
        throw;
    }
}
