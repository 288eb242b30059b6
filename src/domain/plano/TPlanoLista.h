#pragma once

#include <lista/TMVListaConsulta.h>

#include <QString>

// What the plan screens list: the operator's plans, and the providers
// linked to one plan.
class TPlanoLista
{
public:
    TPlanoLista() = delete;

    // Type, number/code, name and the five flags as tick boxes, in the
    // order of type and code.
    static TMVListaConsulta Planos(const QString &operadoraId);
    // "ID#", "CNPJ/CPF", "Razao Social", "Municipio" of the providers linked to the plan.
    static TMVListaConsulta PrestadoresVinculados(int planoId);
};
