#pragma once

#include "MVEntityRules.h"
#include "TMVAlertList.h"

// The business rules of an entity, for its model class TModel. IsValid
// clears the alert list, applies the rules generated from the model's field
// list (required, maximum length; MVEntityRules) and returns true when no
// alert was added. An entity's BLL overrides IsValid, calls this one first
// and adds its own rules; it never throws for bad data.
template <class TModel>
class TMVBaseBLL
{
public:
    virtual ~TMVBaseBLL() = default;

    // Sets the entity's defaults on a new model; none in the base.
    virtual void GetDefaultValues(TModel &model) { Q_UNUSED(model); }

    virtual bool IsValid(const TModel &model, bool isInserting)
    {
        Q_UNUSED(isInserting);
        FAlerts.Clear();
        MVEntityRules::Check(model, FAlerts);
        return FAlerts.Count() == 0;
    }

    TMVAlertList &GetAlertList() { return FAlerts; }
    const TMVAlertList &GetAlertList() const { return FAlerts; }

protected:
    TMVAlertList FAlerts;
};
