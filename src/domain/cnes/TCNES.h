#pragma once

#include "TCNESModel.h"

// The CNES register entry entity object; the model as it stands.
class TCNES : public TCNESModel
{
};
