#pragma once

#include "TMVAlertList.h"
#include "TMVFWDBConnection.h"
#include "TPlanoMensagem.h"
#include "TPlanoModel.h"

#include <QChar>

// What the plan editor does besides drawing: defaults of a new plan, the
// checks before saving (the plan rules, then the duplicate and numeric-code
// checks), the save, and the limits of the code field while typing.
class TPlanoCadastro
{
public:
    explicit TPlanoCadastro(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // Type "RPS" and the five flags "N".
    static void Novo(TPlanoModel &plano);

    // False when the plan may not be saved: either the plan rules failed
    // (GetAlertList() holds them; shown in the alert box titled with the
    // operator's name) or a check failed (Mensagem() holds the text and the
    // title of the warning box). `novo`: the plan is being inserted.
    bool Validar(const TPlanoModel &plano, bool novo, const QString &operadoraId);
    const TMVAlertList &GetAlertList() const { return FAlerts; }
    const TPlanoMensagem &Mensagem() const { return FMensagem; }

    // A new plan (`lido` null) gets the operator and the next key; then the
    // row is inserted or updated. `lido`: the row as the editor read it; when
    // it is no longer so (another user saved or deleted the plan meanwhile)
    // nothing is written and EMVRegistroAlterado is raised. Call after
    // Validar passed.
    void Salvar(TPlanoModel &plano, const TPlanoModel *lido, const QString &operadoraId);

    // While typing: at most 10 characters for "RPS", 20 for "SCPA"; only
    // digits (and backspace) for "RPS"; a change to "RPS" cuts the code to 10.
    static int TamanhoMaximoCodigo(const QString &tipoPlano);
    static bool AceitaCaractere(const QString &tipoPlano, QChar caractere);
    static QString AjustarCodigo(const QString &tipoPlano, const QString &codigo);

private:
    QString FConnectionName;
    TMVAlertList FAlerts;
    TPlanoMensagem FMensagem;
};
