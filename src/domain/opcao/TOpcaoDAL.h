#pragma once

#include "TOpcaoBaseDAL.h"
#include "TOpcaoSMTPModel.h"

#include <memory>

class TMVSecretStore;

// Reads and writes the application settings row. The proxy and SMTP
// passwords are kept protected in their columns by the secret store given;
// the models always hold them in clear. The generic operations of the base
// class do not protect them: use these.
class TOpcaoDAL : public TOpcaoBaseDAL
{
public:
    static constexpr int OpcaoID = 1;

    explicit TOpcaoDAL(const TMVSecretStore &secretStore,
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // The settings row, or none when it does not exist yet.
    std::unique_ptr<TOpcao> Find(int opcaoId = OpcaoID);
    // Last competence and operator, PTA and XML folders, open-PTA and the two
    // validation switches of an existing row.
    void Update(const TOpcao &opcao);
    // Every column of the model, inserting the row when it is missing (the
    // options screen).
    void Salvar(const TOpcao &opcao);

    // The mail settings of the row, or none when the row does not exist.
    std::unique_ptr<TOpcaoSMTPModel> FindSMTP(int opcaoId = OpcaoID);
    // Every mail column, inserting the row when it is missing.
    void SalvarSMTP(const TOpcaoSMTPModel &smtp);

    // True only when GERAR_XML_SEM_VALIDAR is exactly "S".
    bool GerarSemValidar();

    // Largest passwords the columns can keep protected.
    int MaxProxySenha();
    int MaxSMTPSenha();

private:
    const TMVSecretStore &FSecretStore;
};
