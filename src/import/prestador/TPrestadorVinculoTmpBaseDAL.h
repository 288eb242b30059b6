#pragma once

#include "TMVBaseDAL.h"
#include "TPrestadorVinculoTmpModel.h"

using TPrestadorVinculoTmpBaseDAL = TMVBaseDAL<TPrestadorVinculoTmpModel>;
