#pragma once

#include <lista/TMVListaConsulta.h>

#include <QString>

// What the operator screen lists: the current operator alone, with the
// captions and masks of the operator's fields.
class TOperadoraLista
{
public:
    TOperadoraLista() = delete;

    static TMVListaConsulta Operadora(const QString &operadoraId);
};
