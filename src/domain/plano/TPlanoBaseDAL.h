#pragma once

#include "TMVBaseDAL.h"
#include "TPlanoModel.h"

using TPlanoBaseDAL = TMVBaseDAL<TPlanoModel>;
