#pragma once

#include "TMVAlertList.h"
#include "TPrestador.h"

#include <QString>

class TGerenciarVinculoPrestador;

// What the provider screen does besides drawing: a new provider's defaults,
// the fields the relation leaves out, saving a provider with its plan links,
// and the checks and question before deleting one. Works on the current
// operator ("Operadora_ID") and the registry's default connection.
class TPrestadorCadastro
{
public:
    // UrgenciaEmergencia "N" and the operator's default municipality.
    static TPrestador NovoPrestador();
    // Contract type, intermediary and contract date belong to contracted
    // providers only: any other relation clears them (the screen also makes
    // them read-only then).
    static bool CamposDeContratoHabilitados(const QString &RelacaoOperadora_ID);
    static void AjustarPelaRelacao(TPrestador &prestador);

    // Checks the provider (rules of an inclusion and, when they pass, the
    // column sizes) and, for a new one, that the operator has no provider
    // with the same CNPJ/CPF and CNES; then gives a new provider its key and
    // writes the row and its links in one transaction. `lido`: the row as the
    // editor read it when it opened, null for a new provider; when the row
    // (or its links) is no longer so, because another user saved or deleted
    // it meanwhile, nothing is written and EMVRegistroAlterado is raised.
    // False with the reasons in Alerts() when something is wrong with the
    // data; database failures raise EMVDatabaseError and leave the file as it
    // was. The links editor must work on the default connection.
    bool Salvar(TPrestador &prestador, const TPrestador *lido, TGerenciarVinculoPrestador &vinculos);
    const TMVAlertList &Alerts() const { return FAlerts; }

    // Empty when the provider may be deleted, else the reason to show.
    static QString MotivoParaNaoExcluir(int Prestador_ID);
    // The question asked before deleting.
    static QString ConfirmacaoExclusao(const TPrestador &prestador);
    // Deletes the provider; its plan links go by cascade.
    static void Excluir(int Prestador_ID);

private:
    TMVAlertList FAlerts;
};
