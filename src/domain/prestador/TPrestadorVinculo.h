#pragma once

#include "TPrestadorVinculoModel.h"

// The provider-plan link entity object; the model as it stands.
class TPrestadorVinculo : public TPrestadorVinculoModel
{
};
