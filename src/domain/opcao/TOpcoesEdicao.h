#pragma once

#include "TMVAlertList.h"
#include "TMVFWDBConnection.h"
#include "TOpcao.h"
#include "TOpcaoSMTPModel.h"
#include "TOperadoraOpcao.h"

class TMVSecretStore;

// What the options screen does besides drawing: it loads the application
// settings row (mail settings included) and the current operator's settings
// row, new ones when missing, checks them when confirmed and saves both.
class TOpcoesEdicao
{
public:
    explicit TOpcoesEdicao(const TMVSecretStore &secretStore,
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // The settings row (a new one with key 1 and the current operator and
    // competence when missing; an empty "gerar sem validar" becomes "N") and
    // the operator's row (a new one for the operator when missing).
    void Carregar(const QString &operadoraId, int operadoraCompetenciaId);

    TOpcao &Opcao() { return FOpcao; }
    TOpcaoSMTPModel &SMTP() { return FSMTP; }
    TOperadoraOpcao &OperadoraOpcao() { return FOperadoraOpcao; }

    // The options rules; alerts in the list, true when none.
    bool IsValid();
    const TMVAlertList &GetAlertList() const { return FAlerts; }

    // Saves the settings row with its mail settings, then the operator's row,
    // in one transaction: a failure leaves both as they were. A failure of the
    // operator's row raises EMVDatabaseError with the database message + two
    // line breaks + "OperadoraID: " + the key.
    void Salvar();

private:
    const TMVSecretStore &FSecretStore;
    QString FConnectionName;
    TOpcao FOpcao;
    TOpcaoSMTPModel FSMTP;
    TOperadoraOpcao FOperadoraOpcao;
    TMVAlertList FAlerts;
};
