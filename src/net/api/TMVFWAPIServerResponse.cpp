/*
 * Words a server-side error for the user and resets the response, so that a reused object carries
 * nothing over from an earlier call.
 */
#include "TMVFWAPIServerResponse.h"

#include "MVEnvironment.h"

QString TMVFWAPIServerResponseError::TextoUsuario() const
{
    const QString nl = MVEnvironment::NewLine();
    QString detalhe = Message;
    // The search text is four characters, so real line breaks pass through unchanged.
    detalhe.replace(QStringLiteral("\\r\\n"), nl);
    return QStringLiteral("Status: ") + QString::number(StatusErro) + QStringLiteral(" - ") + Code + nl
           + QStringLiteral("Detalhe: ") + nl + detalhe;
}

void TMVFWAPIServerResponse::Clear()
{
    FHeader.clear();
    FResult.clear();
    FHasError = false;
    FResponseError = TMVFWAPIServerResponseError();
    FRequestID.clear();
    FHttpStatus = 0;
}
