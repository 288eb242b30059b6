#pragma once

#include "TMVBaseDAL.h"
#include "TOperadoraOpcao.h"

using TOperadoraOpcaoBaseDAL = TMVBaseDAL<TOperadoraOpcao>;
