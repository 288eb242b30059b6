#pragma once

#include "TCNESRegistro.h"

#include <QString>

// One line of the list shown when the update file and the manual rows share
// codes: every manual row of the register (Tipo "B") and every row of the file
// whose code is one of them (Tipo "A"). ExisteNosDigitados is "S" when the
// code is on both sides.
struct TCNESLinhaConflito {
    static constexpr const char *TipoBanco = "B";
    static constexpr const char *TipoArquivo = "A";

    QString Tipo;
    QString ExisteNosDigitados;
    TCNESRegistro Registro;
    // The file line of a Tipo "A" row; 0 for a row of the register.
    int NumeroLinha = 0;
};
