/*
 * Swaps an update's staged files into the application folder so that the swap can be undone, by
 * this run or by the next start. Substituir first writes a journal of the names, then moves each
 * target to ".old" and the staged file into its place, and last writes a completion mark. If a
 * step fails, Desfazer reverses the renames from the list in memory. If the program dies instead,
 * RemoverSobras works from what is on disk: the journal, the mark, the ".old" files and the staged
 * copies that remain. Every name goes through Destino before a file is touched.
 */
#include "TMVUpdateFolder.h"

#include "EMVException.h"
#include "TMVUpdateControlFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
const QString Antigo = QStringLiteral(".old");

// A plain rename: never Qt's fall-back of copying, which would not be atomic.
bool Renomear(const QString &de, const QString &para)
{
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

// Reads errno, so it must be called straight after the rename that failed, before another call can
// change it.
QString Motivo()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool Existe(const QString &caminho)
{
    const QFileInfo info(caminho);
    // exists() follows links and is false for a dangling one, which still occupies the name;
    // isSymLink() catches that case.
    return info.exists() || info.isSymLink();
}
} // namespace

// The path must be canonical because Destino compares the resolved paths of files with it as a
// prefix. It comes out empty when the folder does not exist.
TMVUpdateFolder::TMVUpdateFolder(const QString &applicationFolder)
    : FPasta(QFileInfo(applicationFolder).canonicalFilePath())
{
    if (FPasta.isEmpty())
        throw EMVFileError(
            QStringLiteral("A pasta da aplicação não foi encontrada: ") + applicationFolder);
}

QString TMVUpdateFolder::PastaTemporaria() const
{
    return FPasta + QLatin1Char('/') + QLatin1String(NomePastaTemporaria);
}

QString TMVUpdateFolder::Preparado(const QString &nome) const
{
    return PastaTemporaria() + QStringLiteral("/arquivos/") + nome;
}

// The journal, one "S name" or "N name" per line. Its presence tells Descartar and RemoverSobras
// that replacing may have begun.
QString TMVUpdateFolder::Diario() const
{
    return PastaTemporaria() + QStringLiteral("/substituicao.lst");
}

// The completion mark; the file is empty and only its existence counts.
QString TMVUpdateFolder::Concluido() const
{
    return PastaTemporaria() + QStringLiteral("/substituicao.ok");
}

QString TMVUpdateFolder::Destino(const QString &nome) const
{
    const QString recusado = QStringLiteral("O arquivo \"") + nome
        + QStringLiteral("\" da atualização fica fora da pasta da aplicação e foi recusado.");
    if (!TMVUpdateControlFile::NomeSeguro(nome)
        || nome.section(QLatin1Char('/'), 0, 0) == QLatin1String(NomePastaTemporaria))
        throw EMVFileError(recusado);
    // Every part that exists must still lead inside the folder once links
    // are followed; a dangling link is refused too.
    const QStringList partes = nome.split(QLatin1Char('/'));
    QString caminho = FPasta;
    // For "lib/x.so" this looks at "lib", then at "lib/x.so". It stops at the first part that does
    // not exist, since nothing below that can be a link.
    for (const QString &parte : partes) {
        caminho += QLatin1Char('/') + parte;
        const QFileInfo info(caminho);
        if (!Existe(caminho))
            break;
        const QString real = info.canonicalFilePath();
        // The slash at the end matters: without it, a link from "/opt/app" to "/opt/app2" would
        // pass as inside.
        if (real.isEmpty() || !real.startsWith(FPasta + QLatin1Char('/')))
            throw EMVFileError(recusado);
    }
    if (QFileInfo(caminho).isDir() && caminho == FPasta + QLatin1Char('/') + nome)
        throw EMVFileError(QStringLiteral("O arquivo \"") + nome
            + QStringLiteral("\" da atualização é uma pasta na pasta da aplicação."));
    return FPasta + QLatin1Char('/') + nome;
}

void TMVUpdateFolder::Substituir(const QStringList &nomes)
{
    QDir().mkpath(PastaTemporaria());
    // A mark left from an earlier run would make RemoverSobras take an interrupted run for a
    // finished one and delete the ".old" files needed to undo it.
    QFile::remove(Concluido());
    {
        // "S" for a file that exists (its ".old" is put back), "N" for a new one.
        QSaveFile diario(Diario());
        if (!diario.open(QIODevice::WriteOnly))
            throw EMVFileError(QStringLiteral("Não foi possível gravar na pasta da aplicação: ")
                + diario.errorString());
        // Destino raises here for a refused name, before commit(), so no journal is left and no
        // application file has moved.
        for (const QString &nome : nomes)
            diario.write((Existe(Destino(nome)) ? "S " : "N ") + nome.toUtf8() + '\n');
        if (!diario.commit())
            throw EMVFileError(QStringLiteral("Não foi possível gravar na pasta da aplicação: ")
                + diario.errorString());
    }
    QList<TPasso> passos;
    QStringList pastasCriadas;
    try {
        for (const QString &nome : nomes) {
            const QString destino = Destino(nome);
            const QString preparado = Preparado(nome);
            const QString falhou = QStringLiteral("Não foi possível substituir o arquivo ") + nome
                + QStringLiteral(": ");
            // Checked before the target is moved away, so a missing copy leaves this target where
            // it is.
            if (!QFileInfo(preparado).isFile())
                throw EMVFileError(falhou + QStringLiteral("a cópia baixada não foi encontrada."));
            TPasso passo { destino };
            if (Existe(destino)) {
                const QString antigo = destino + Antigo;
                if (Existe(antigo) && !QFile::remove(antigo))
                    throw EMVFileError(falhou + QStringLiteral("não foi possível excluir ") + nome
                        + Antigo + QLatin1Char('.'));
                if (!Renomear(destino, antigo))
                    throw EMVFileError(falhou + Motivo());
                passo.TinhaAntigo = true;
            } else {
                // The folders the new file needs, outermost first, to remove them on failure.
                QStringList faltam;
                // Climbs until a folder exists, at the latest the application folder. For
                // "a/b/c.so" with neither folder there, the list becomes "a", "a/b".
                for (QString pasta = QFileInfo(destino).path(); !QFileInfo::exists(pasta);
                     pasta = QFileInfo(pasta).path())
                    faltam.prepend(pasta);
                for (const QString &pasta : faltam) {
                    if (!QDir().mkdir(pasta))
                        throw EMVFileError(
                            falhou + QStringLiteral("não foi possível criar a pasta ") + pasta);
                    // Noted one by one, so that if a later mkdir fails the folders already made
                    // are still removed.
                    pastasCriadas << pasta;
                }
            }
            // Recorded between the two renames: if the second fails, Desfazer sees TinhaAntigo
            // without Colocado and only puts the ".old" file back.
            passos << passo;
            if (!Renomear(preparado, destino))
                throw EMVFileError(falhou + Motivo());
            passos.last().Colocado = true;
        }
        // Only once this mark is on disk does the next start keep the new files.
        QSaveFile marca(Concluido());
        if (!marca.open(QIODevice::WriteOnly) || !marca.commit())
            throw EMVFileError(QStringLiteral("Não foi possível gravar na pasta da aplicação: ")
                + marca.errorString());
    } catch (const EMVException &e) {
        // When the undoing is incomplete the journal stays on disk, because the next start needs
        // it to finish the work.
        if (!Desfazer(passos, pastasCriadas))
            throw EMVFileError(e.message()
                + QStringLiteral(" Alguns arquivos não puderam voltar ao que eram agora; isso será"
                                 " feito quando o programa for aberto de novo."));
        // With everything back in place the journal must go, or Descartar would keep the staging
        // folder.
        QFile::remove(Diario());
        throw EMVFileError(
            e.message() + QStringLiteral(" Nenhum arquivo da aplicação foi alterado."));
    }
}

// Goes backwards through the steps. The new file returns to the staging folder first, which frees
// the name for the ".old" file and shows RemoverSobras that the copy is no longer in place. The
// rename stands before "&& ok" so that one failure does not stop the remaining attempts.
bool TMVUpdateFolder::Desfazer(const QList<TPasso> &passos, const QStringList &pastasCriadas)
{
    bool ok = true;
    for (auto it = passos.crbegin(); it != passos.crend(); ++it) {
        // Cuts the folder and its slash: with "/app", mid(5) turns "/app/lib/x.so" into
        // "lib/x.so".
        const QString nome = it->Destino.mid(FPasta.size() + 1);
        if (it->Colocado)
            ok = Renomear(it->Destino, Preparado(nome)) && ok;
        if (it->TinhaAntigo)
            ok = Renomear(it->Destino + Antigo, it->Destino) && ok;
    }
    // Innermost folders go first, since rmdir() removes only empty ones. A folder that stays does
    // not count as a failure.
    for (auto it = pastasCriadas.crbegin(); it != pastasCriadas.crend(); ++it)
        QDir().rmdir(*it);
    return ok;
}

void TMVUpdateFolder::Descartar()
{
    // A list of names means files were replaced: what the next start needs
    // (to clean up, or to undo what could not be undone now) stays.
    if (QFileInfo::exists(Diario()))
        return;
    ApagarPastaTemporaria();
}

void TMVUpdateFolder::ApagarPastaTemporaria()
{
    const QFileInfo pasta(PastaTemporaria());
    // A link is removed by itself, and what it points to is left alone.
    if (pasta.isSymLink())
        QFile::remove(PastaTemporaria());
    else if (pasta.isDir())
        QDir(PastaTemporaria()).removeRecursively();
}

void TMVUpdateFolder::RemoverSobras()
{
    const QFileInfo pasta(PastaTemporaria());
    // A journal reached through a link is not read; the link or stray file is just removed.
    if (!pasta.isDir() || pasta.isSymLink()) {
        ApagarPastaTemporaria();
        return;
    }
    QFile diario(Diario());
    // With no journal no target was renamed, so deleting the staging folder is enough.
    if (diario.open(QIODevice::ReadOnly)) {
        const bool completo = QFileInfo::exists(Concluido());
        const QList<QByteArray> linhas = diario.readAll().split('\n');
        for (auto it = linhas.crbegin(); it != linhas.crend(); ++it) {
            // The shortest entry has 3 bytes, as in "N x"; this also skips the empty piece after
            // the last line break.
            if (it->size() < 3)
                continue;
            const bool novo = it->startsWith("N ");
            const QString nome = QString::fromUtf8(it->mid(2));
            QString destino;
            try {
                destino = Destino(nome);
            } catch (const EMVException &) {
                // A name that is refused now is passed over, and the other entries are still
                // handled.
                continue;
            }
            const QString antigo = destino + Antigo;
            if (completo) {
                QFile::remove(antigo);
            } else if (novo) {
                // Moved in before the run ended: its staged copy is gone.
                if (!Existe(Preparado(nome)))
                    QFile::remove(destino);
            } else if (Existe(antigo)) {
                QFile::remove(destino);
                Renomear(antigo, destino);
            }
        }
    }
    // Comes last because the journal goes with the folder: if the program dies earlier in this
    // method, the next start can go through the list again.
    ApagarPastaTemporaria();
}

void TMVUpdateFolder::RemoverSobrasDe(const QString &applicationFolder) noexcept
{
    try {
        // Looks for the staging folder first, so an ordinary start does no more than this. The
        // constructor raises for a folder that cannot be found, and the catch keeps that from
        // ending the program through noexcept.
        if (QFileInfo(QDir(applicationFolder).filePath(QLatin1String(NomePastaTemporaria)))
                .exists())
            TMVUpdateFolder(applicationFolder).RemoverSobras();
    } catch (...) {
        // The next start tries again.
    }
}
