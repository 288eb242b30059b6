#pragma once

#include "TPrestadorModel.h"

// The provider entity object; the model as it stands.
class TPrestador : public TPrestadorModel
{
};
