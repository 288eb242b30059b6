#pragma once

#include "TMVBaseBLL.h"
#include "TPrestador.h"

// Generated rules of the provider (field lengths) and its defaults.
class TPrestadorBaseBLL : public TMVBaseBLL<TPrestador>
{
public:
    void GetDefaultValues(TPrestador &model) override { model.SetMunicipio_ID(0); }
};
