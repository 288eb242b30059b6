#pragma once

#include "TMovimentoModel.h"

// The movement entity object.
class Tmovimento : public TMovimentoModel
{
public:
    // Every field back to nothing: numbers 0, Prestador_ID none (0), texts
    // empty, the three dates empty.
    void Clear();
};
