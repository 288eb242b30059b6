#pragma once

#include "TMVBaseDAL.h"
#include "TOperadora.h"

using TOperadoraBaseDAL = TMVBaseDAL<TOperadora>;
