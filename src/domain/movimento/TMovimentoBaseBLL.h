#pragma once

#include "TMVBaseBLL.h"
#include "Tmovimento.h"

// Generated rules of the movement (text lengths) and its base defaults.
class TMovimentoBaseBLL : public TMVBaseBLL<Tmovimento>
{
public:
    void GetDefaultValues(Tmovimento &model) override
    {
        model.SetOperadoraCompetencia_ID(0);
        model.SetPrestador_ID(0);
        model.SetMunicipio_ID(0);
        model.SetMunicipio_IDAtual(0);
    }
};
