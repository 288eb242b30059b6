/*
 * Turns dates, times, numbers and competences into Brazilian text, and typed dates back into
 * QDate. No state is kept here; SetDefaultFormatDate alone changes something outside, the default
 * QLocale of the process. FormatValue passes date columns on to FormatDate, while FormatFloat
 * builds its text by hand from a pattern and asks no locale for separators.
 */
#include "MVFormat.h"

#include <QRegularExpression>

#include <cmath>

void MVFormat::SetDefaultFormatDate()
{
    QLocale::setDefault(Locale());
}

QLocale MVFormat::Locale()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QString MVFormat::FormatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QLatin1String(ShortDateFormat)) : QString();
}

QString MVFormat::FormatValue(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // A date-time column loses its time of day here, because toDate() keeps only the date.
    if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
        return FormatDate(value.toDate());
    return value.toString().trimmed();
}

QString MVFormat::FormatTime(const QTime &time)
{
    return time.toString(QLatin1String(LongTimeFormat));
}

QString MVFormat::FormatShortTime(const QTime &time)
{
    return time.toString(QLatin1String(ShortTimeFormat));
}

QDate MVFormat::ParseDate(const QString &text)
{
    // Day and month may come with one digit ("1/2/2024"), as people type them;
    // the year always has four.
    static const QRegularExpression shortDate(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = shortDate.match(text.trimmed());
    if (!match.hasMatch())
        return QDate();
    // The captures are day, month, year, so they go in reversed. QDate rejects impossible days:
    // "31/02/2024" fits the expression but gives an invalid date.
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QString MVFormat::FormatFloat(const QString &pattern, double value)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString decimalPart = point < 0 ? QString() : pattern.mid(point + 1);
    // "0.0##" requires one decimal and allows three, so the number is first written with three and
    // then shortened.
    const int requiredDecimals = static_cast<int>(decimalPart.count(QLatin1Char('0')));
    const int decimals = requiredDecimals + static_cast<int>(decimalPart.count(QLatin1Char('#')));
    const bool grouping = integerPart.contains(QLatin1Char(','));
    const int minIntegerDigits = static_cast<int>(integerPart.count(QLatin1Char('0')));

    const bool negative = value < 0;
    // The absolute value is rounded here, once; the sign is decided at the end.
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString intDigits = digits;
    QString fraction;
    if (decimals > 0) {
        intDigits = digits.section(QLatin1Char('.'), 0, 0);
        fraction = digits.section(QLatin1Char('.'), 1, 1);
        // '#' decimals are optional: trailing zeros beyond the '0' ones go.
        while (fraction.size() > requiredDecimals && fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    }
    if (intDigits == QLatin1String("0") && minIntegerDigits == 0)
        intDigits.clear();
    while (intDigits.size() < minIntegerDigits)
        intDigits.prepend(QLatin1Char('0'));
    if (grouping) {
        // Going from right to left keeps the positions still to come valid: "1234567" gets a dot
        // at 4, then at 1, giving "1.234.567".
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, ThousandSeparator);
    }
    QString result = intDigits;
    if (!fraction.isEmpty())
        result += DecimalSeparator + fraction;
    // A negative value that rounds to zero gets no sign: with two decimals the limit is 0.005, so
    // -0.004 under "0.00" gives "0,00".
    if (negative && std::fabs(value) >= 0.5 * std::pow(10.0, -decimals))
        result.prepend(QLatin1Char('-'));
    return result;
}

QString MVFormat::FormatPeriodo(const QString &competencia)
{
    const QString value = competencia.trimmed();
    // Shorter texts come back merely trimmed; anything after the sixth character is dropped.
    if (value.size() < 6)
        return value;
    return value.left(4) + QLatin1Char('/') + value.mid(4, 2);
}
