#pragma once

#include <QString>

// Number helpers.
class MVNumeric
{
public:
    MVNumeric() = delete;

    // The decimal digits of value padded on the left with "0" to length
    // characters, never cut: StrZero(7, 2) is "07". A negative value keeps
    // its sign in front of the zeros.
    static QString StrZero(qint64 value, int length);
};
