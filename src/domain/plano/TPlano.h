#pragma once

#include "TPlanoBLL.h"
#include "TPlanoDAL.h"
#include "TPlanoModel.h"

// A plan with its data access and rules: a holder that owns one model, one
// DAL and one BLL for its lifetime.
class TPlano
{
public:
    explicit TPlano(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName))
        : DAL(connectionName)
    {
    }

    TPlanoModel Model;
    TPlanoDAL DAL;
    TPlanoBLL BLL;
};
