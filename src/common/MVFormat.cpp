#include "MVFormat.h"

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
    return QDate::fromString(text.trimmed(), QLatin1String(ShortDateFormat));
}

QString MVFormat::FormatFloat(const QString &pattern, double value)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString decimalPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int decimals = static_cast<int>(decimalPart.count(QLatin1Char('0')) + decimalPart.count(QLatin1Char('#')));
    const bool grouping = integerPart.contains(QLatin1Char(','));
    const int minIntegerDigits = static_cast<int>(integerPart.count(QLatin1Char('0')));

    const bool negative = value < 0;
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString intDigits = digits;
    QString fraction;
    if (decimals > 0) {
        intDigits = digits.section(QLatin1Char('.'), 0, 0);
        fraction = digits.section(QLatin1Char('.'), 1, 1);
    }
    if (intDigits == QLatin1String("0") && minIntegerDigits == 0)
        intDigits.clear();
    while (intDigits.size() < minIntegerDigits)
        intDigits.prepend(QLatin1Char('0'));
    if (grouping) {
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, ThousandSeparator);
    }
    QString result = intDigits;
    if (!fraction.isEmpty())
        result += DecimalSeparator + fraction;
    if (negative && std::fabs(value) >= 0.5 * std::pow(10.0, -decimals))
        result.prepend(QLatin1Char('-'));
    return result;
}

QString MVFormat::FormatPeriodo(const QString &competencia)
{
    const QString value = competencia.trimmed();
    if (value.size() < 6)
        return value;
    return value.left(4) + QLatin1Char('/') + value.mid(4, 2);
}
