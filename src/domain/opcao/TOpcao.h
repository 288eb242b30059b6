#pragma once

#include "TOpcaoModel.h"

// The application settings entity object; the model as it stands.
class TOpcao : public TOpcaoModel
{
};
