/*
 * Pads a number's digits with zeros, counting the sign in the length: StrZero(-7, 4) is "-007".
 */
#include "MVNumeric.h"

QString MVNumeric::StrZero(qint64 value, int length)
{
    if (value < 0)
        return QLatin1Char('-')
            + QString::number(-value).rightJustified(length - 1, QLatin1Char('0'));
    return QString::number(value).rightJustified(length, QLatin1Char('0'));
}
