#pragma once

#include "TMVFWDBConnection.h"
#include "TOpcaoBaseBLL.h"

class TOpcaoSMTPModel;

// The rules applied when the options screen is confirmed.
class TOpcaoBLL : public TOpcaoBaseBLL
{
public:
    explicit TOpcaoBLL(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // The generated length rules, then: the PTA and XML folders, when
    // informed, exist; with the proxy in use its server and port are informed;
    // the proxy password fits its protected column.
    bool IsValid(const TOpcao &opcao, bool isInserting = false) override;
    // The SMTP password fits its protected column (added to the same list,
    // which is not cleared).
    bool ValidarSMTP(const TOpcaoSMTPModel &smtp);

private:
    QString FConnectionName;
};
