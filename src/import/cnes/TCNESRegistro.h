#pragma once

#include <QDate>
#include <QString>

// One row of the CNES register (table CNES of the register file), as the
// update file gives it or as the user typed it on the CNES screen.
struct TCNESRegistro {
    QString CNES;
    QString RazaoSocial;
    QString NomeFantasia;
    QString CNPJ;
    // The IBGE code; meaningful only when TemMunicipio (the column is NULL otherwise).
    bool TemMunicipio = false;
    int Municipio_ID = 0;
    QString UF;
    QDate DtInclusao; // invalid: NULL
    QString Urgencia24H;
    QString InclusaoManual;
    // The CNPJ of the organisation that maintains the establishment (the
    // national extract gives it; empty for rows of other sources).
    QString CNPJMantenedora;
};
