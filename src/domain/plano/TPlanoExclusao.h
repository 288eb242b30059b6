#pragma once

#include "TMVFWDBConnection.h"
#include "TPlanoMensagem.h"
#include "TPlanoModel.h"

// What the plan list does when asked to delete a plan: a plan linked to a
// provider or to a movement stays; otherwise the user is asked and the row
// deleted.
class TPlanoExclusao
{
public:
    explicit TPlanoExclusao(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // Why the plan cannot be deleted (a warning without title), or an empty
    // message when it can. A plan linked to both gives the provider message.
    TPlanoMensagem Impedimento(int planoId);
    // The question (Yes/No, titled "Excluir") asked before deleting.
    static TPlanoMensagem Pergunta(const TPlanoModel &plano);
    // Deletes the plan; false when there was no such plan.
    bool Excluir(int planoId);

private:
    QString FConnectionName;
};
