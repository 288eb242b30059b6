#pragma once

#include "TOperadoraCompetenciaModel.h"

// The competence entity object; the model as it stands.
class TOperadoraCompetencia : public TOperadoraCompetenciaModel
{
};
