#pragma once

#include "TPlanoBaseBLL.h"

#include <QStringList>

class TPlanoBLL : public TPlanoBaseBLL
{
public:
    // The generated length rules, then the plan rules: code and name
    // informed, type RPS or SCPA (any letter case), code at most 20
    // characters for SCPA and 10 for RPS, at least one segmentation, and the
    // flags "S"/"N". Every rule evaluated; true when no alert was added.
    bool IsValid(const TPlanoModel &model, bool isInserting) override;

    // The column names of the plan import file, in file order.
    static QStringList GetLayoutImportacao();
};
