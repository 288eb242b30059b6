#pragma once

#include "TPesquisaRequisicao.h"

// The searches of the main data module: the operators stored in the file,
// the municipalities of the register and the providers of every operator.
class Tdmdb2Pesquisa
{
public:
    Tdmdb2Pesquisa() = delete;

    static TPesquisaRequisicao Operadora();
    static TPesquisaRequisicao Municipio();
    static TPesquisaRequisicao Prestador();
};
