#pragma once

#include "TFormatMask.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The one way the system compares, tests, pads, masks and converts texts.
// Every emptiness test trims first; every comparison of codes ignores letter
// case; dates are read with the process-wide Brazilian format (MVFormat).
class MVString
{
public:
    MVString() = delete;

    // Removes leading and trailing blanks and control characters (codes 0-32).
    static QString Trim(const QString &value);
    // Removes trailing spaces only: text as the database compares it (the
    // shorter value is padded with spaces before comparing).
    static QString TrimTrailingSpaces(const QString &value);
    // True when nothing but blanks and control characters remain.
    static bool Empty(const QString &value);
    // Trimmed values compared ignoring letter case ("é" equals "É", not "e").
    static bool Equals(const QString &a, const QString &b);
    static bool Equals(const QString &a, const QString &b, bool caseSensitive);
    // Every occurrence of oldValue, letter case ignored. An empty oldValue
    // changes nothing.
    static QString Replace(const QString &source, const QString &oldValue, const QString &newValue);

    static int Length(const QString &value);
    static QString ToUpper(const QString &value);
    static QString ToLower(const QString &value);

    // Non-empty and made only of the digits 0-9, blanks included in the test.
    static bool IsNumeric(const QString &value);
    // "S", "SIM" and "TRUE" in any letter case; anything else is false.
    static bool ToBoolean(const QString &value);

    // Only the delimiter separates items; an empty text gives no item and a
    // trailing delimiter gives a last, empty item.
    static QStringList Split(const QString &value, QChar delimiter = QLatin1Char(';'));
    // Replaces the list's contents with the items of value.
    static void Split(const QString &value, QStringList &list, QChar delimiter = QLatin1Char(';'));

    // value repeated and cut to count characters; "" for count <= 0.
    static QString Replicate(const QString &value, int count);
    static QString Space(int count);
    // A numeric value padded on the left with zeros (never cut); anything
    // else gives length zeros.
    static QString StrZero(const QString &value, int length);

    // 0 for an empty or non-integer text.
    static int ToInteger(const QString &value);
    // An invalid QDate (the empty date) when the text is empty or does not
    // convert. "yyyy-mm-dd" is accepted beside "dd/mm/yyyy".
    static QDate ToDate(const QString &value);

    // The trimmed value between two delimiters; nothing inside is escaped.
    static QString QuotedStr(const QString &value, const QString &delimiter = QStringLiteral("'"));
    static int CountOcurrs(const QString &character, const QString &text);

    static QString FormatMask(const QString &value, TFormatMask mask);
    // The pattern of a mask ("#####-#" ...).
    static QString MaskPattern(TFormatMask mask);
};
