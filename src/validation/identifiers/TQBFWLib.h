#pragma once

#include <QString>

// Check digits of the Registro ANS (operators) and of the IBGE municipality
// code.
class TQBFWLib
{
public:
    TQBFWLib() = delete;

    // The first five characters of RegistroANS (trimmed; "00000" when they
    // are not all digits), left-padded to five digits, followed by their
    // check digit: "12345" gives "123455".
    static QString RegistroANSComDV(const QString &RegistroANS);
    // True when the value is its own first five digits with the right check
    // digit (compared trimmed, letter case ignored).
    static bool RegistroANSValidar(const QString &RegistroANS);

    // The seven-digit IBGE code of a six-digit one (a seven-digit code gives
    // its own first six digits completed again). 0 gives 0; a value with
    // fewer than six digits comes back unchanged.
    static int GetMunicipioDigitoVerificador(int MunicipioID);
};
