/*
 * Binds the shared rules base class to the staged link model.
 */
#pragma once

#include "TMVBaseBLL.h"
#include "TPrestadorVinculoTmpModel.h"

class TPrestadorVinculoTmpBaseBLL : public TMVBaseBLL<TPrestadorVinculoTmpModel>
{
};
