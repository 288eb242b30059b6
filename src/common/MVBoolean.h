/*
 * Picks one of two values by a condition, with shortcuts for the texts of yes/no columns.
 */
#pragma once

#include <QString>

// Yes/no helpers. Yes/no columns hold "S" or "N".
class MVBoolean
{
public:
    MVBoolean() = delete;

    // Unlike the ?: operator, both values are evaluated before the call, so each must be valid
    // whatever the condition is.
    template <typename T> static T IIF(bool condition, const T &whenTrue, const T &whenFalse)
    {
        return condition ? whenTrue : whenFalse;
    }
    static QString IIF(bool condition, const char *whenTrue, const char *whenFalse)
    {
        return QString::fromUtf8(condition ? whenTrue : whenFalse);
    }

    // "S" / "N".
    static QString ToString(bool value);
    // whenTrue / "N".
    static QString ToString(bool value, const QString &whenTrue);
    static QString ToString(bool value, const QString &whenTrue, const QString &whenFalse);
};
