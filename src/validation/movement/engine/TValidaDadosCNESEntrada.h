#pragma once

#include <QString>

// What the movement validation reads of an entry of the CNES register.
struct TValidaDadosCNESEntrada {
    QString CNES;
    QString CNPJ;
    int Municipio_ID = 0;
};
