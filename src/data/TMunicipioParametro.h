#pragma once

#include <QString>

// Name and state abbreviation of a municipality; "?" for both when unknown.
struct TMunicipioParametro
{
    QString nome = QStringLiteral("?");
    QString uf = QStringLiteral("?");
};
