#pragma once

#include "TMovimentoColunas.h"

#include <QString>
#include <QStringList>

// One movement row as the RPS writer needs it: the columns that go into the
// request files, the state abbreviation of its municipality and the codes of
// the plans it is linked to.
struct TRPSMovimento : TMovimentoColunas {
    // UF of Municipio_ID in the municipality register; "" when not found.
    QString UF;

    // Codes of the linked plans of type "RPS" (registration numbers) and of
    // type "SCPA" (the operator's own codes), each in link order.
    QStringList PlanosRPS;
    QStringList PlanosSCPA;
};
