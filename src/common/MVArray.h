#pragma once

#include <QString>
#include <QStringList>

// Look-ups of a value in a list of codes.
class MVArray
{
public:
    MVArray() = delete;

    // True when value equals (MVString::Equals: trimmed, letter case ignored)
    // an entry of the list.
    static bool MatchStr(const QString &value, const QStringList &list);
    // The same, each entry preceded by prefix.
    static bool MatchStr(const QString &value, const QStringList &list, const QString &prefix);
};
