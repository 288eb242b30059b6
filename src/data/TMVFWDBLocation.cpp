/*
 * Splits a database text into host, port and path and puts it together again; whatever fails the
 * server form is kept whole as a local path.
 */
#include "TMVFWDBLocation.h"

#include <QRegularExpression>

TMVFWDBLocation TMVFWDBLocation::Parse(const QString &text)
{
    static const QRegularExpression serverPrefix(
        QStringLiteral("^([A-Za-z0-9_][A-Za-z0-9._-]+)(?:/([0-9]{1,5}))?$"));
    TMVFWDBLocation location;
    const QString trimmed = text.trimmed();
    location.FPath = trimmed;
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    // A missing colon gives -1 and "C:\a" gives 1, so both stay local.
    if (colon < 2 || colon == trimmed.size() - 1)
        return location;
    const QRegularExpressionMatch match = serverPrefix.match(trimmed.left(colon).trimmed());
    if (!match.hasMatch())
        return location;
    const int port = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    // Five digits can reach 99999, so "srv/70000:x" stays local with its whole text as the path.
    if (port > 65535)
        return location;
    location.FHost = match.captured(1);
    location.FPort = port;
    location.FPath = trimmed.mid(colon + 1).trimmed();
    return location;
}

QString TMVFWDBLocation::Text() const
{
    if (!IsRemote())
        return FPath;
    return FHost + (FPort ? QLatin1Char('/') + QString::number(FPort) : QString()) + QLatin1Char(':') + FPath;
}
