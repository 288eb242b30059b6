#pragma once

#include "TPrestadorTmpBLL.h"
#include "TPrestadorTmpDAL.h"
#include "TPrestadorTmpModel.h"

// A staged provider with its data access and rules, created and freed together.
class TPrestadorTmp
{
public:
    explicit TPrestadorTmp(const QString &operadoraAtual = QString(),
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName))
        : DAL(connectionName)
        , BLL(operadoraAtual)
    {
    }

    TPrestadorTmpModel Model;
    TPrestadorTmpDAL DAL;
    TPrestadorTmpBLL BLL;
};
