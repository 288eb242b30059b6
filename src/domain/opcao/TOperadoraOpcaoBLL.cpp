/*
 * Adds to the base rules of the operator's settings the check that the mail password, once
 * protected, fits its column.
 */
#include "TOperadoraOpcaoBLL.h"

#include "security/TMVSecretColumn.h"
#include "security/TMVSecretStore.h"

TOperadoraOpcaoBLL::TOperadoraOpcaoBLL(const QString &connectionName)
    : FConnectionName(connectionName)
{
}

bool TOperadoraOpcaoBLL::IsValid(const TOperadoraOpcao &operadoraOpcao, bool isInserting)
{
    TOperadoraOpcaoBaseBLL::IsValid(operadoraOpcao, isInserting);
    const TMVSecretColumn coluna(QStringLiteral("OperadoraOpcao"), QStringLiteral("SMTPSenha"));
    const QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection(FConnectionName);
    // An empty password skips the size check. The outcome reaches the caller through the alert
    // count below, as do the base rules.
    if (!operadoraOpcao.SMTPSenha().isEmpty()
        && !TMVSecretStore::Fits(operadoraOpcao.SMTPSenha(), coluna.Length(db)))
        FAlerts.AddError(
            coluna.TooLongMessage(QStringLiteral("do servidor SMTP da operadora"), db));
    return FAlerts.Count() == 0;
}
