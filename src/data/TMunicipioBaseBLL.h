#pragma once

#include "TMVBaseBLL.h"
#include "TMunicipio.h"

// Defaults of a new municipality: no state, no country.
class TMunicipioBaseBLL : public TMVBaseBLL<TMunicipio>
{
public:
    void GetDefaultValues(TMunicipio &model) override
    {
        model.SetUF_ID(0);
        model.SetPais_ID(0);
    }
};
