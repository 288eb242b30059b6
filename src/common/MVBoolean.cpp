/*
 * Turns a flag into text; the shorter overloads fill in "S" or "N" and leave the choice to the
 * last one.
 */
#include "MVBoolean.h"

QString MVBoolean::ToString(bool value)
{
    return ToString(value, QStringLiteral("S"), QStringLiteral("N"));
}

QString MVBoolean::ToString(bool value, const QString &whenTrue)
{
    return ToString(value, whenTrue, QStringLiteral("N"));
}

QString MVBoolean::ToString(bool value, const QString &whenTrue, const QString &whenFalse)
{
    return value ? whenTrue : whenFalse;
}
