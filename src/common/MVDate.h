#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Date helpers.
//
// A date is a QDate. The *empty date* (a date column or field with no value)
// is an invalid QDate; 30/12/1899, the zero of the day-count dates that older
// files and databases carry, counts as empty too. Values that also hold a time
// of day are QDateTime; the overloads for them ignore or keep the time as
// each operation says. Everything shown or parsed uses the process-wide
// Brazilian format (MVFormat, "dd/MM/yyyy").
class MVDate
{
public:
    MVDate() = delete;

    // 30/12/1899: the day that stands for "no date".
    static QDate ZeroDate() { return QDate(1899, 12, 30); }

    // The current date and time.
    static QDateTime CurrentDate();

    // Day, month and year; 0 for an empty date.
    static int Day(const QDate &d);
    static int Month(const QDate &d);
    static int Year(const QDate &d);

    // The two dates written in the process format are equal (an invalid date
    // writes as 30/12/1899, so both forms of the empty date are equal).
    static bool Equals(const QDate &a, const QDate &b);
    static bool Equals(const QDateTime &a, const QDateTime &b); // time of day ignored

    static bool Empty(const QDate &d);
    static bool Empty(const QDateTime &d);

    // First and last day of d's month; the empty date stays empty and a
    // QDateTime keeps its time of day.
    static QDate FirstDayOfMonth(const QDate &d);
    static QDate LastDayOfMonth(const QDate &d);
    static QDateTime FirstDayOfMonth(const QDateTime &d);
    static QDateTime LastDayOfMonth(const QDateTime &d);

    // "" for an empty date, otherwise "dd/MM/yyyy".
    static QString ToString(const QDate &d);
    static QString ToString(const QDateTime &d);

    // "yyyy-MM-dd" as in XML files; "" for an invalid date (30/12/1899 itself
    // is written as it is).
    static QString ToXMLDate(const QDate &d);
    // Exactly ten characters: year in 1-4, month in 6-7, day in 9-10. Any
    // other length or a date that does not exist raises EMVException
    // "Data enviada não está no formato XML(yyyy-mm-dd) <text>".
    static QDate XMLDateToDate(const QString &text);
};
