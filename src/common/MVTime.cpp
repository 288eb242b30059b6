/*
 * Writes clock times through MVFormat and elapsed times by its own arithmetic, where hours may
 * pass 23.
 */
#include "MVTime.h"

#include "MVFormat.h"

QString MVTime::ToString(const QTime &t)
{
    return MVFormat::FormatTime(t);
}

QString MVTime::ToString(const QDateTime &t)
{
    return ToString(t.time());
}

QString MVTime::ElapsedToString(qint64 milliseconds)
{
    // Negative waits count as zero and fractions are dropped: 3725900 ms is 3725 s, "01:02:05".
    const qint64 seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    const auto two
        = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return two(seconds / 3600) + MVFormat::TimeSeparator + two(seconds / 60 % 60)
        + MVFormat::TimeSeparator + two(seconds % 60);
}
