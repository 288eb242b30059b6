/*
 * Computes with dates that may be empty in two forms, an invalid QDate or 30/12/1899. Equals and
 * Empty treat both forms alike, while the day, month and year parts and the XML text look at
 * validity alone. The QDateTime overloads pass their date part to the QDate ones, so the rules are
 * kept in one place.
 */
#include "MVDate.h"

#include "EMVException.h"
#include "MVFormat.h"

namespace
{

QDate OrZero(const QDate &d)
{
    return d.isValid() ? d : MVDate::ZeroDate();
}

bool AllDigits(QStringView text)
{
    // Without this test an empty text would pass, as the loop would find nothing to refuse.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // Accepts ASCII digits only. Signs and spaces must be kept out here, because toInt would
        // take "+1" or " 5" as numbers.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QDateTime MVDate::CurrentDate()
{
    return QDateTime::currentDateTime();
}

int MVDate::Day(const QDate &d)
{
    // The zero date is a valid QDate, so it gives 30 here and not 0.
    return d.isValid() ? d.day() : 0;
}

int MVDate::Month(const QDate &d)
{
    return d.isValid() ? d.month() : 0;
}

int MVDate::Year(const QDate &d)
{
    return d.isValid() ? d.year() : 0;
}

bool MVDate::Equals(const QDate &a, const QDate &b)
{
    return MVFormat::FormatDate(OrZero(a)) == MVFormat::FormatDate(OrZero(b));
}

bool MVDate::Equals(const QDateTime &a, const QDateTime &b)
{
    return Equals(a.date(), b.date());
}

bool MVDate::Empty(const QDate &d)
{
    return !d.isValid() || d == ZeroDate();
}

bool MVDate::Empty(const QDateTime &d)
{
    return Empty(d.date());
}

QDate MVDate::FirstDayOfMonth(const QDate &d)
{
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

QDate MVDate::LastDayOfMonth(const QDate &d)
{
    // Leap years are taken into account: 10/02/2024 gives 29/02/2024, 10/02/2023 gives 28/02/2023.
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : QDate();
}

QDateTime MVDate::FirstDayOfMonth(const QDateTime &d)
{
    if (!d.isValid())
        return QDateTime();
    QDateTime result = d;
    // setDate changes the date part of the copy, so 10/02/2024 14:30 becomes 01/02/2024 14:30.
    result.setDate(FirstDayOfMonth(d.date()));
    return result;
}

QDateTime MVDate::LastDayOfMonth(const QDateTime &d)
{
    if (!d.isValid())
        return QDateTime();
    QDateTime result = d;
    result.setDate(LastDayOfMonth(d.date()));
    return result;
}

QString MVDate::ToString(const QDate &d)
{
    return Empty(d) ? QString() : MVFormat::FormatDate(d);
}

QString MVDate::ToString(const QDateTime &d)
{
    return ToString(d.date());
}

QString MVDate::ToXMLDate(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate MVDate::XMLDateToDate(const QString &text)
{
    QDate result;
    if (text.size() == 10) {
        const QStringView view(text);
        const QStringView year = view.mid(0, 4);
        const QStringView month = view.mid(5, 2);
        const QStringView day = view.mid(8, 2);
        if (AllDigits(year) && AllDigits(month) && AllDigits(day))
            result = QDate(year.toInt(), month.toInt(), day.toInt());
    }
    // Catches every refusal at once, since result stays invalid when the length or the digits are
    // wrong. "2024-02-30" passes both tests, but QDate finds no such day and ends here too.
    if (!result.isValid())
        throw EMVException(
            QStringLiteral("Data enviada não está no formato XML(yyyy-mm-dd) ") + text);
    return result;
}
