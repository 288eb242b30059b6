#pragma once

#include "TPrestadorVinculoTmpBLL.h"
#include "TPrestadorVinculoTmpDAL.h"
#include "TPrestadorVinculoTmpModel.h"

// A staged link with its data access and rules, created and freed together.
class TPrestadorVinculoTmp
{
public:
    explicit TPrestadorVinculoTmp(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName))
        : DAL(connectionName)
    {
    }

    TPrestadorVinculoTmpModel Model;
    TPrestadorVinculoTmpDAL DAL;
    TPrestadorVinculoTmpBLL BLL;
};
