#pragma once

#include "TOperadoraOpcaoBaseDAL.h"

#include <memory>

class TMVSecretStore;

// Reads and writes the per-operator settings. The SMTP password is kept
// protected in its column by the secret store given (see TMVSecretStore); the
// model always holds it in clear. The generic operations of the base class
// do not protect it: use these.
class TOperadoraOpcaoDAL : public TOperadoraOpcaoBaseDAL
{
public:
    explicit TOperadoraOpcaoDAL(const TMVSecretStore &secretStore,
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // The operator's settings, or none when it has no row yet.
    std::unique_ptr<TOperadoraOpcao> Find(const QString &operadoraId);
    void Insert(const TOperadoraOpcao &operadoraOpcao);
    // Every column but the key.
    void Update(const TOperadoraOpcao &operadoraOpcao);
    // Update when the operator has a row, Insert otherwise.
    void Salvar(const TOperadoraOpcao &operadoraOpcao);

    // The operator's default municipality: 0 when it has no settings row.
    int GetMunicipioPadrao(const QString &operadoraId);

    // Largest SMTP password the column can keep protected.
    int MaxSMTPSenha();

private:
    void BindColumns(class TMVQuery &query, const TOperadoraOpcao &operadoraOpcao);

    const TMVSecretStore &FSecretStore;
};
