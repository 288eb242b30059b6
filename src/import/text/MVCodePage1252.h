#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the ANSI code page of Windows under the Brazilian settings:
// the code page of every text file that carries no UTF-8 byte-order mark.
// Done here rather than through ICU so that it never depends on which
// converters the Qt build happens to carry.
class MVCodePage1252
{
public:
    static QString Decode(const char *data, qsizetype size);
    static QString Decode(const QByteArray &bytes) { return Decode(bytes.constData(), bytes.size()); }
};
