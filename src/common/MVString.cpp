/*
 * Stateless text functions built on a few shared steps. Trim comes first in Empty, Equals,
 * ToInteger, ToDate and QuotedStr, so outer blanks do not matter there, whereas IsNumeric and
 * ToBoolean take the text as it stands. ToDate rewrites hyphenated dates before
 * MVFormat::ParseDate reads them, and FormatMask walks the pattern that MaskPattern returns.
 */
#include "MVString.h"

#include "MVFormat.h"

namespace
{

// The limit is narrower than QString::trimmed(): a no-break space (0xA0) counts as text here.
bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QString MVString::TrimTrailingSpaces(const QString &value)
{
    qsizetype end = value.size();
    // Tabs and line breaks at the end stay, unlike in Trim.
    while (end > 0 && value.at(end - 1) == QLatin1Char(' '))
        --end;
    return value.left(end);
}

QString MVString::Trim(const QString &value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && IsBlankOrControl(value.at(begin)))
        ++begin;
    // Stopping at begin keeps the length from going negative when the whole text is blank.
    while (end > begin && IsBlankOrControl(value.at(end - 1)))
        --end;
    return value.mid(begin, end - begin);
}

bool MVString::Empty(const QString &value)
{
    return Trim(value).isEmpty();
}

bool MVString::Equals(const QString &a, const QString &b)
{
    return Equals(a, b, false);
}

bool MVString::Equals(const QString &a, const QString &b, bool caseSensitive)
{
    if (caseSensitive)
        return Trim(a) == Trim(b);
    return ToUpper(Trim(a)) == ToUpper(Trim(b));
}

QString MVString::Replace(const QString &source, const QString &oldValue, const QString &newValue)
{
    // QString::replace would insert newValue around every character if the searched text were
    // empty.
    if (oldValue.isEmpty())
        return source;
    QString result = source;
    return result.replace(oldValue, newValue, Qt::CaseInsensitive);
}

int MVString::Length(const QString &value)
{
    return static_cast<int>(value.size());
}

QString MVString::ToUpper(const QString &value)
{
    return MVFormat::Locale().toUpper(value);
}

QString MVString::ToLower(const QString &value)
{
    return MVFormat::Locale().toLower(value);
}

bool MVString::IsNumeric(const QString &value)
{
    if (value.isEmpty())
        return false;
    // A sign or blank fails the test, so "-7" and " 7" are not numeric.
    for (QChar c : value) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool MVString::ToBoolean(const QString &value)
{
    const QString upper = value.toUpper();
    return upper == QLatin1String("S") || upper == QLatin1String("SIM")
        || upper == QLatin1String("TRUE");
}

QStringList MVString::Split(const QString &value, QChar delimiter)
{
    // QString::split would give one empty item for an empty text.
    if (value.isEmpty())
        return {};
    return value.split(delimiter);
}

void MVString::Split(const QString &value, QStringList &list, QChar delimiter)
{
    list = Split(value, delimiter);
}

QString MVString::Replicate(const QString &value, int count)
{
    if (count <= 0 || value.isEmpty())
        return QString();
    // The cut matters when value has several characters: Replicate("ab", 3) builds "ababab" and
    // keeps "aba".
    return value.repeated(count).left(count);
}

QString MVString::Space(int count)
{
    return Replicate(QStringLiteral(" "), count);
}

QString MVString::StrZero(const QString &value, int length)
{
    // Only bare digits survive: StrZero("7", 3) is "007", but StrZero("-7", 3) is "000".
    const QString digits = IsNumeric(value) ? Trim(value) : QString();
    return digits.rightJustified(length, QLatin1Char('0'));
}

int MVString::ToInteger(const QString &value)
{
    bool ok = false;
    // A number outside the range of int also clears ok and so gives 0.
    const int result = Trim(value).toInt(&ok);
    return ok ? result : 0;
}

QDate MVString::ToDate(const QString &value)
{
    if (Empty(value))
        return QDate();
    QString text = Trim(value);
    if (text.contains(QLatin1Char('-'))) {
        // "2024-01-15" becomes "20240115", and the pieces at 6, 4 and 0 give "15/01/2024". Month
        // and day need two digits each: "2024-1-5" turns into "/15/2024", which ParseDate refuses.
        const QString digits = QString(text).remove(QLatin1Char('-'));
        text = digits.mid(6, 2) + MVFormat::DateSeparator + digits.mid(4, 2)
            + MVFormat::DateSeparator + digits.left(4);
    }
    return MVFormat::ParseDate(text);
}

QString MVString::QuotedStr(const QString &value, const QString &delimiter)
{
    return delimiter + Trim(value) + delimiter;
}

int MVString::CountOcurrs(const QString &character, const QString &text)
{
    // Only a single character can be counted; an empty or longer text gives 0.
    if (character.size() != 1)
        return 0;
    return static_cast<int>(text.count(character.at(0)));
}

QString MVString::MaskPattern(TFormatMask mask)
{
    // Without a default case, a compiler that checks enum switches can report a mask added without
    // its pattern. A value outside the enum gets an empty pattern.
    switch (mask) {
    case TFormatMask::fmRegistroANS:
        return QStringLiteral("#####-#");
    case TFormatMask::fmCNPJ:
        return QStringLiteral("##.###.###/####-##");
    case TFormatMask::fmCPF:
        return QStringLiteral("###.###.###-##");
    case TFormatMask::fmCEP:
        return QStringLiteral("#####-###");
    case TFormatMask::fmTelefone:
        return QStringLiteral("(##) ####-####");
    case TFormatMask::fmTrimestre:
        return QStringLiteral("####/##");
    case TFormatMask::fmHora:
        return QStringLiteral("##:##:##");
    case TFormatMask::fmHoraCurta:
        return QStringLiteral("##:##");
    case TFormatMask::fmPlaca:
        return QStringLiteral("LLL-####");
    }
    return QString();
}

QString MVString::FormatMask(const QString &value, TFormatMask mask)
{
    const QString pattern = MaskPattern(mask);
    QString result;
    result.reserve(pattern.size());
    qsizetype next = 0;
    for (QChar m : pattern) {
        const bool digitSlot = m == QLatin1Char('#');
        const bool letterSlot = m == QLatin1Char('L');
        if (!digitSlot && !letterSlot) {
            result += m;
            continue;
        }
        // A short value leaves spaces in its open slots, so "01310" as fmCEP gives "01310-" and
        // three spaces; characters beyond the last slot are dropped. The slots do not check what
        // they take: a letter can land in "#".
        QChar c = next < value.size() ? value.at(next) : QLatin1Char(' ');
        ++next;
        if (letterSlot)
            c = c.toUpper();
        result += c;
    }
    return result;
}
