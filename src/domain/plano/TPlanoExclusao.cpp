/*
 * Splits the deletion of a plan into steps for the caller to run in order: look for a link that
 * forbids it, ask the user, delete the row. Excluir does not look for links itself, so Impedimento
 * has to come first and return an empty message.
 */
#include "TPlanoExclusao.h"

#include "TPlanoDAL.h"

TPlanoExclusao::TPlanoExclusao(const QString &connectionName)
    : FConnectionName(connectionName)
{
}

TPlanoMensagem TPlanoExclusao::Impedimento(int planoId)
{
    TPlanoDAL dal(FConnectionName);
    // The first link found ends the search, so the movements are not queried for a plan that has a
    // provider.
    if (dal.ExistePrestadorVinculado(planoId))
        return { QStringLiteral(
                     "Não é possivel excluir esse plano. O plano esta vinculado com um Prestador"),
            QString() };
    if (dal.ExisteMovimentoVinculado(planoId))
        return { QStringLiteral(
                     "Não é possivel excluir esse plano. O plano esta vinculado com um Movimento"),
            QString() };
    // The empty text makes Vazia() true, which is how the caller learns that it may go on to the
    // question.
    return {};
}

TPlanoMensagem TPlanoExclusao::Pergunta(const TPlanoModel &plano)
{
    const QString nl = QStringLiteral("\r\n");
    return { QStringLiteral("Deseja excluir o Plano ?") + nl + nl + QStringLiteral("Tipo  : ")
            + plano.TipoPlano_ID() + nl + QStringLiteral("Número/Código: ") + plano.CodigoPlano()
            + nl + QStringLiteral("Nome Comercial: ") + plano.Nome(),
        QStringLiteral("Excluir") };
}

bool TPlanoExclusao::Excluir(int planoId)
{
    return TPlanoDAL(FConnectionName).Delete(planoId);
}
