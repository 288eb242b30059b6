#pragma once

#include <QString>
#include <ostream>

// Readable failure messages for the Qt types the tests compare.
inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}
