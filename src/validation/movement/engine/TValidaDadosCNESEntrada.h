#pragma once

#include <QString>

// What the movement validation reads of an entry of the CNES register.
struct TValidaDadosCNESEntrada {
    QString CNES;
    QString CNPJ;
    int Municipio_ID = 0;
    // The maintaining organisation's CNPJ (the national extract's); a
    // provider may file under it.
    QString CNPJMantenedora;
};
