#pragma once

#include "TOperadoraBaseDAL.h"

#include <memory>

class TOperadoraDAL : public TOperadoraBaseDAL
{
public:
    using TOperadoraBaseDAL::Exists;
    using TOperadoraBaseDAL::Find;
    using TOperadoraBaseDAL::TOperadoraBaseDAL;

    bool Exists(const QString &operadoraId);
    // The operator with that Registro ANS, or none.
    std::unique_ptr<TOperadora> Find(const QString &operadoraId);
    // Key, name and CNPJ.
    void Insert(const TOperadora &operadora);
    // Name and CNPJ; the key never changes.
    void Update(const TOperadora &operadora);
};
