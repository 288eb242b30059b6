#include "TBD.h"

#include "TQBFWMain.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    if (chosen.suffix().isEmpty() && !open.suffix().isEmpty())
        target += QLatin1Char('.') + open.suffix();

    QFile source(current);
    QSaveFile copy(target);
    bool copied = source.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly);
    while (copied && !source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        copied = !block.isEmpty() && copy.write(block) == block.size();
    }
    if (!copied || !copy.commit())
        return TQBFWOutcome::Failure(QStringLiteral("Erro"), QStringLiteral("Erro ao tentar salvar o banco de dados"));
    novoCaminho = target;
    return TQBFWOutcome::Success();
}
