#pragma once

#include "TOperadoraModel.h"

// The operator entity object; the model as it stands.
class TOperadora : public TOperadoraModel
{
};
