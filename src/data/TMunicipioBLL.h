#pragma once

#include "TMunicipioBaseBLL.h"

class TMunicipioBLL : public TMunicipioBaseBLL
{
public:
    // The generated rules only; the municipality has no rule of its own.
    bool IsValid(const TMunicipio &model, bool isInserting) override;
    // The code is in the register (municipality 0 is).
    bool Exists(int municipioId);
};
