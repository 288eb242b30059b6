#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariant>

// The process-wide Brazilian formats: dates "dd/MM/yyyy", time "HH:mm:ss",
// decimal comma and thousands dot. Every date, time and number the system
// shows or parses goes through here, whatever the machine's own locale says.
class MVFormat
{
public:
    static constexpr const char *ShortDateFormat = "dd/MM/yyyy";
    static constexpr const char *LongTimeFormat = "HH:mm:ss";
    static constexpr const char *ShortTimeFormat = "HH:mm";
    static constexpr QChar DateSeparator = QLatin1Char('/');
    static constexpr QChar TimeSeparator = QLatin1Char(':');
    static constexpr QChar DecimalSeparator = QLatin1Char(',');
    static constexpr QChar ThousandSeparator = QLatin1Char('.');
    static constexpr int CurrencyDecimals = 2;

    // Makes pt_BR the default locale of the process (QLocale's default), so
    // that Qt's own conversions agree with these formats.
    static void SetDefaultFormatDate();
    static QLocale Locale();

    static QString FormatDate(const QDate &date); // "" for an invalid date
    // A column's value as a user reads it: dates in the short format, other
    // values as text without outer blanks, NULL as "".
    static QString FormatValue(const QVariant &value);
    static QString FormatTime(const QTime &time); // "HH:mm:ss"
    static QString FormatShortTime(const QTime &time); // "HH:mm"
    // "dd/MM/yyyy" (day and month may have one digit); invalid when it does not convert.
    static QDate ParseDate(const QString &text);

    // Delphi-style numeric pattern: '#' optional digit, '0' required digit,
    // ',' anywhere before the point asks for thousands grouping, '.' marks the
    // decimals. "###,###,###,##0.00" of 1234.5 gives "1.234,50".
    static QString FormatFloat(const QString &pattern, double value);

    // A competence "202401" shown as a period, "2024/01".
    static QString FormatPeriodo(const QString &competencia);
};
