#pragma once

#include "TOperadoraOpcaoModel.h"

// The per-operator settings entity object; the model as it stands.
class TOperadoraOpcao : public TOperadoraOpcaoModel
{
};
