#pragma once

#include "TMVBaseBLL.h"
#include "TPlanoModel.h"

// Defaults of a new plan: the five flags "N".
class TPlanoBaseBLL : public TMVBaseBLL<TPlanoModel>
{
public:
    void GetDefaultValues(TPlanoModel &model) override
    {
        const QString nao = QStringLiteral("N");
        model.SetSemBeneficiario(nao);
        model.SetHospitalar(nao);
        model.SetAmbulatorial(nao);
        model.SetOdontologico(nao);
        model.SetInativo(nao);
    }
};
