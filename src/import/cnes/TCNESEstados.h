#pragma once

#include <QString>

// The abbreviation of a federative unit by its two-digit IBGE code, as the
// UF register of the working database holds them (11 "RO" ... 53 "DF", 54
// "EX"). The CNES update runs on the register file alone, without the working
// database, so the 28 rows are kept here as well; a test keeps both lists the
// same.
class TCNESEstados
{
public:
    TCNESEstados() = delete;

    // "" when the code is not a unit's.
    static QString Sigla(int codigoIBGE);
    static QString Sigla(QStringView codigoIBGE);
};
