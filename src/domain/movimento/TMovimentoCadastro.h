#pragma once

#include "TMVAlertList.h"
#include "Tmovimento.h"
#include "lib/TTipoMovimento.h"

class TGerenciarVinculoMovimento;

// What the movement editors do besides drawing: a new movement's values and
// storing a movement with its plan links. Works on the current operator and
// competence and the registry's default connection.
class TMovimentoCadastro
{
public:
    // Defaults of TmovimentoBLL, no registered provider, the current
    // competence, the kind's letter, UrgenciaEmergencia "N" for inclusions and
    // alterations, AlteraChaveAtual "N" for alterations.
    static Tmovimento NovoMovimento(TTipoMovimento kind);

    // A linking needs at least one plan marked; then TmovimentoBLL.IsValid;
    // an alteration whose identification at the regulator differs
    // (AlteraChaveAtual "S") needs one of the current fields. When all pass,
    // a new movement takes the next key and the row and its plan links are
    // written in one transaction (an exclusion keeps no links). False with
    // the reasons in Alerts() for data problems; database failures raise
    // EMVDatabaseError and leave the file as it was. The links editor must
    // work on the default connection.
    bool Salvar(Tmovimento &movimento, bool novo, TGerenciarVinculoMovimento &vinculos);
    const TMVAlertList &Alerts() const { return FAlerts; }

private:
    bool ValidarAntesDasRegras(const Tmovimento &movimento, const TGerenciarVinculoMovimento &vinculos);

    TMVAlertList FAlerts;
};
