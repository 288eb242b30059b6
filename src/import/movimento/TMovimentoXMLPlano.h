#pragma once

#include <QString>

// A plan named in a provider block of an RPS file: "RPS" with the plan's
// registration number, or "SCPA" with the operator's own plan code.
struct TMovimentoXMLPlano {
    QString TipoPlano;
    QString CodigoPlano;
};
