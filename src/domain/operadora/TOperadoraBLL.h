#pragma once

#include "TOperadoraBaseBLL.h"

class TOperadoraBLL : public TOperadoraBaseBLL
{
public:
    // The operator rules, every one evaluated, in order: CNPJ and name
    // informed, the name a valid company name, Registro ANS informed and
    // valid, CNPJ valid. Alerts in the list; true when none was added.
    bool IsValid(const TOperadora &operadora, bool isInserting = false) override;

    // A Registro ANS typed as a number is left-padded with zeros to six
    // digits (1234 gives 001234); anything else is returned trimmed, as typed.
    static QString AtribuirZerosOperadora_ID(const QString &operadoraId);
};
