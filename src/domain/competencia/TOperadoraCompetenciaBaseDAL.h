#pragma once

#include "TMVBaseDAL.h"
#include "TOperadoraCompetencia.h"

using TOperadoraCompetenciaBaseDAL = TMVBaseDAL<TOperadoraCompetencia>;
