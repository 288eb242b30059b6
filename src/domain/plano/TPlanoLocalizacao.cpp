/*
 * Turns a plan type and code into the plan's key. Verificar only looks for missing input and does
 * not touch the database; Localizar does not call it, so the caller runs it first.
 */
#include "TPlanoLocalizacao.h"

#include "MVString.h"
#include "TPlanoDAL.h"

TPlanoLocalizacao::TPlanoLocalizacao(const QString &connectionName)
    : FConnectionName(connectionName)
{
}

TPlanoMensagem TPlanoLocalizacao::Verificar(const QString &tipoPlano, const QString &codigoPlano)
{
    // The type is tested first, so when both values are missing only the type is reported.
    if (MVString::Empty(tipoPlano))
        return { QStringLiteral("Deve ser marcado ao menos um tipo de plano"),
            QStringLiteral("Atenção") };
    if (MVString::Empty(codigoPlano))
        return { QStringLiteral("Deve ser informado o código do plano"),
            QStringLiteral("Atenção") };
    return {};
}

int TPlanoLocalizacao::Localizar(
    const QString &operadoraId, const QString &tipoPlano, const QString &codigoPlano)
{
    FMensagem = TPlanoMensagem();
    // The list matches type and code exactly, letter case and blanks included.
    auto plano = TPlanoDAL(FConnectionName).Find(operadoraId, tipoPlano, codigoPlano);
    // The database may compare more loosely: if it returned the plan "ABC1" for a typed "abc1",
    // this test would turn it down and the not-registered message would follow.
    if (plano && plano->TipoPlano_ID() == tipoPlano && plano->CodigoPlano() == codigoPlano)
        return plano->Plano_ID();
    const QString nl = QStringLiteral("\r\n");
    FMensagem = { QStringLiteral("Plano não cadastrado. Informado: ") + nl + nl
            + QStringLiteral("Tipo do plano: ") + tipoPlano + nl
            + QStringLiteral("Código do plano: ") + codigoPlano,
        QStringLiteral("Atenção") };
    return 0;
}
