/*
 * Walks the list in order and stops at the first match; the form without a prefix hands over to
 * the other, and an empty list matches nothing.
 */
#include "MVArray.h"

#include "MVString.h"

bool MVArray::MatchStr(const QString &value, const QStringList &list)
{
    return MatchStr(value, list, QString());
}

bool MVArray::MatchStr(const QString &value, const QStringList &list, const QString &prefix)
{
    for (const QString &entry : list) {
        if (MVString::Equals(value, prefix + entry))
            return true;
    }
    return false;
}
