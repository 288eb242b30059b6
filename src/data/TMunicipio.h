#pragma once

#include "TMunicipioModel.h"

// The municipality entity object; the model as it stands.
class TMunicipio : public TMunicipioModel
{
};
