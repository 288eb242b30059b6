#pragma once

#include <QString>
#include <QVariant>

// One member of a call's parameters object.
struct TCallParam
{
    QString FName;     // trimmed
    QString FValueStr; // trimmed text; objects and arrays as their JSON; null as ""
    QVariant FValue;   // number (floating when it parses as one, else integer), Boolean, or text
};
