#pragma once

#include "TMovimentoVinculoModel.h"

// The movement-plan link entity object; the model as it stands.
class TMovimentoVinculo : public TMovimentoVinculoModel
{
};
