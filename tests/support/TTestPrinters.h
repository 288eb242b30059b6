#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable GoogleTest output for Qt values: without these a failed
// EXPECT_EQ on a QString or QVariant prints raw bytes. GoogleTest finds them
// by argument-dependent lookup (Qt's types live in the global namespace).

inline void PrintTo(const QString &value, std::ostream *out)
{
    *out << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QVariant &value, std::ostream *out)
{
    if (value.isNull())
        *out << "NULL";
    else if (value.typeId() == QMetaType::QString)
        PrintTo(value.toString(), out);
    else
        *out << value.toString().toStdString();
}

inline void PrintTo(const QStringList &values, std::ostream *out)
{
    *out << '{';
    for (qsizetype index = 0; index < values.size(); ++index) {
        *out << (index ? ", " : "");
        PrintTo(values[index], out);
    }
    *out << '}';
}

inline void PrintTo(const QVariantList &values, std::ostream *out)
{
    *out << '(';
    for (qsizetype index = 0; index < values.size(); ++index) {
        *out << (index ? ", " : "");
        PrintTo(values[index], out);
    }
    *out << ')';
}
