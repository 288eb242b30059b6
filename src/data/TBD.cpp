/*
 * Saves a copy of the current database file under another name. SalvarComo settles the target
 * path, locks a target that already exists, and writes through a QSaveFile while CopiarConsistente
 * holds the source frozen; the commit comes last. Failures come back as an outcome with a message,
 * and novoCaminho is set only on success.
 */
#include "TBD.h"

#include "EMVException.h"
#include "MVFileMode.h"
#include "TMVFWDBFileLock.h"
#include "TMVFWDBFreeze.h"
#include "TQBFWMain.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

QString ErroAoSalvar()
{
    return QStringLiteral("Erro ao tentar salvar o banco de dados");
}

// Copies the working file as the engine holds it still: other processes may
// write to it meanwhile, the copy is the file of one moment and opens by
// itself.
bool CopiarConsistente(const QString &source, QSaveFile &copy, QString &motivo)
{
    // Declared outside the try so that the freeze lasts until the function returns, over the whole
    // read.
    std::optional<TMVFWDBFreeze> frozen;
    try {
        frozen.emplace(source);
    } catch (const EMVException &e) {
        motivo = e.message();
        return false;
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool first = true;
    while (!file.atEnd()) {
        QByteArray block = file.read(1 << 20);
        // An empty block before the end of the file is a read error; without this exit the loop
        // would never finish.
        if (block.isEmpty())
            return false;
        // Only the first block, of up to 1 MiB (1 << 20 bytes), has the mark cleared; later ones
        // are copied as read.
        if (first) {
            try {
                TMVFWDBFreeze::ClearBackupMark(block.data(), block.size());
            } catch (const EMVException &e) {
                motivo = e.message();
                return false;
            }
            first = false;
        }
        if (copy.write(block) != block.size())
            return false;
    }
    return true;
}

} // namespace

TQBFWOutcome TBD::SalvarComo(const QString &chosenPath, QString &novoCaminho)
{
    const QString current = TQBFWMain::CurrentDatabase();
    const QFileInfo open(current);
    QFileInfo chosen(chosenPath);
    if (chosen.fileName().trimmed().compare(open.fileName().trimmed(), Qt::CaseInsensitive) == 0)
        return TQBFWOutcome::Failure(
            QStringLiteral("Erro"),
            QStringLiteral("Não é possível salvar o banco de dados pois já existe um salvo com o mesmo nome"));
    QString target = chosen.absoluteFilePath();
    // With dados.fdb open, the choice "copia" becomes "copia.fdb".
    if (chosen.suffix().isEmpty() && !open.suffix().isEmpty())
        target += QLatin1Char('.') + open.suffix();

    // A working file that another process has open is not written over.
    TMVFWDBFileLock::THandle exclusive;
    // The handle lives outside the try, so a lock taken here is held past the commit.
    try {
        if (QFileInfo::exists(target))
            exclusive = TMVFWDBFileLock::Exclusive(target, QStringLiteral("salvar o banco de dados sobre esse arquivo"));
    } catch (const EMVException &e) {
        return TQBFWOutcome::Failure(QStringLiteral("Erro"), e.message());
    }

    QSaveFile copy(target);
    QString motivo;
    // The order matters: open creates the file whose mode is then set, and the mode is set only
    // when no target exists yet.
    bool copied = copy.open(QIODevice::WriteOnly)
                  && (QFileInfo::exists(target) || MVFileMode::Aplicar(copy, QFileInfo(target).absolutePath()))
                  && CopiarConsistente(current, copy, motivo);
    copied = copied && copy.commit();
    if (!copied) {
        copy.cancelWriting();
        // motivo is filled only from a caught exception; plain read or write failures show the
        // general message alone.
        return TQBFWOutcome::Failure(QStringLiteral("Erro"),
                                     motivo.isEmpty() ? ErroAoSalvar() : ErroAoSalvar() + QStringLiteral("\r\n") + motivo);
    }
    novoCaminho = target;
    return TQBFWOutcome::Success();
}
