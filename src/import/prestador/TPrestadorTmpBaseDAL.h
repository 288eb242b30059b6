#pragma once

#include "TMVBaseDAL.h"
#include "TPrestadorTmpModel.h"

using TPrestadorTmpBaseDAL = TMVBaseDAL<TPrestadorTmpModel>;
