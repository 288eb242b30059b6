#pragma once

#include <QDate>
#include <QString>
#include <ostream>

// Readable failure messages for the Qt types the tests compare.
inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QDate &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toString(Qt::ISODate).toStdString()
                            : std::string("<empty date>"));
}
