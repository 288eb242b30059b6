/*
 * Compares dotted versions as numbers, field by field, so "1.0.9" is older than "1.0.10" although
 * it sorts after it as text.
 */
#include "TMVFWVersao.h"

#include "EMVException.h"

#include <QStringList>

namespace {
int Field(const QString &text, const QString &version)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EMVException(QStringLiteral("Versão inválida: ") + version);
    return value;
}
} // namespace

bool TMVFWVersao::IsNewer(const QString &local, const QString &server)
{
    const QStringList mine = local.split(QLatin1Char('.'));
    const QStringList theirs = server.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < mine.size(); ++i) {
        if (i >= theirs.size())
            throw EMVException(QStringLiteral("Versão inválida: ") + server);
        const int a = Field(mine.at(i), local);
        const int b = Field(theirs.at(i), server);
        if (a < b)
            return true;
        if (a != b)
            return false;
    }
    return false;
}
