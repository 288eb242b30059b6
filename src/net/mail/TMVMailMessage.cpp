/*
 * Turns an address text such as "a; ;b" into two trimmed entries that fill Address alone.
 */
#include "TMVMailMessage.h"

QList<TMVMailAddress> TMVMailMessage::SplitAddresses(const QString &text)
{
    QList<TMVMailAddress> list;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        if (!part.trimmed().isEmpty())
            list.append(TMVMailAddress{part.trimmed(), QString(), QString(), QString()});
    }
    return list;
}
