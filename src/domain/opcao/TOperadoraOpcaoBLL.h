#pragma once

#include "TMVFWDBConnection.h"
#include "TOperadoraOpcaoBaseBLL.h"

class TOperadoraOpcaoBLL : public TOperadoraOpcaoBaseBLL
{
public:
    explicit TOperadoraOpcaoBLL(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // The generated length rules and the SMTP password fitting its protected
    // column.
    bool IsValid(const TOperadoraOpcao &operadoraOpcao, bool isInserting = false) override;

private:
    QString FConnectionName;
};
