#pragma once

#include "TPrestadorVinculoTmpBaseDAL.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

#include "TImportaComando.h"

// Writes the staged links of one import. Rows wait in a cache until the
// caller says the providers they refer to are all written (the staging link
// table's foreign key needs them), or until Gravar at the end; nothing is
// written when the object goes away.
class TPrestadorVinculoTmpDAL : public TPrestadorVinculoTmpBaseDAL
{
public:
    using TPrestadorVinculoTmpBaseDAL::TPrestadorVinculoTmpBaseDAL;
    ~TPrestadorVinculoTmpDAL() override;

    // Appends the row; writes the cache when Commit is true.
    void InsertCache(const TPrestadorVinculoTmpModel &Model, bool Commit);
    void Gravar();
    int QuantidadeCache() const { return static_cast<int>(FCache.size()); }

    // The plans (PlanoID) staged for each staged provider of the operator,
    // keyed by PrestadorTMPID, in the order they were staged.
    QHash<int, QList<int>> ListarPlanosOperadora(const QString &OperadoraID);

private:
    std::unique_ptr<TImportaComando> FInsert;
    QList<TPrestadorVinculoTmpModel> FCache;
};
