#pragma once

#include "TPrestadorVinculoTmpBaseBLL.h"

#include <QStringList>

class TPrestadorVinculoTmpBLL : public TPrestadorVinculoTmpBaseBLL
{
public:
    // Texts empty and ids 0.
    static void Clear(TPrestadorVinculoTmpModel &Model) { Model = TPrestadorVinculoTmpModel(); }

    // The checks of a link line ("V"): record type, CNPJ/CPF, CNES,
    // municipality, plan type and plan code; none required, digits only or cut.
    static TMVFieldList GetFieldListImportacao();
    // Column names of a link line, position by position.
    static QStringList GetLayoutImportacaoVinculo();
};
