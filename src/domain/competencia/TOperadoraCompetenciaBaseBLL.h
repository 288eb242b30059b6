#pragma once

#include "TMVBaseBLL.h"
#include "TOperadoraCompetencia.h"

// Defaults of a new competence: batch 0 and no fee exemption declared.
class TOperadoraCompetenciaBaseBLL : public TMVBaseBLL<TOperadoraCompetencia>
{
public:
    void GetDefaultValues(TOperadoraCompetencia &model) override
    {
        model.SetLote(0);
        model.SetIsencaoOnusInclusao(QStringLiteral("N"));
        model.SetIsencaoOnusAlteracao(QStringLiteral("N"));
        model.SetIsencaoOnusVinculacao(QStringLiteral("N"));
    }
};
