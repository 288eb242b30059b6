#pragma once

#include "TMVFWDBConnection.h"
#include "TPlanoMensagem.h"

// What the "Localizar Plano" dialog checks and finds: the type must be
// chosen and the code typed; the plan of the operator with exactly that type
// and code is found, or the "not registered" message is given.
class TPlanoLocalizacao
{
public:
    explicit TPlanoLocalizacao(
        const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName));

    // The message for a missing type or code; empty when both are given.
    static TPlanoMensagem Verificar(const QString &tipoPlano, const QString &codigoPlano);
    // The key of the plan found, or 0 with Mensagem() telling it is not
    // registered.
    int Localizar(const QString &operadoraId, const QString &tipoPlano, const QString &codigoPlano);
    const TPlanoMensagem &Mensagem() const { return FMensagem; }

private:
    QString FConnectionName;
    TPlanoMensagem FMensagem;
};
