#pragma once

#include "TOperadoraCompetenciaBaseBLL.h"

// The competence has only the generated length rules.
class TOperadoraCompetenciaBLL : public TOperadoraCompetenciaBaseBLL
{
};
