#pragma once

#include <QString>

// The filing operator as the request files identify it.
struct TRPSOperadora {
    QString Operadora_ID; // the 6-digit Registro ANS
    QString CNPJ; // digits only, as stored
};
