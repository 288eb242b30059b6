#pragma once

#include "TMVRelatorio.h"

// The plan listing ("PLANOS") of the current operator.
class TRptRelPlano
{
public:
    // tipoPlano: "RPS", "SCPA" or "T" (every type); mostrarInativos: "S" or "N".
    TRptRelPlano(const QString &tipoPlano, const QString &mostrarInativos);
    // Reads the rows under the header of the current operator and competence.
    TMVRelatorio Montar() const;
    TMVRelatorio Montar(const TcabecalhoRelatorio &cabecalho, const QString &operadoraId) const;

private:
    QString FTipoPlano;
    QString FMostrarInativos;
};
