/*
 * Asks the API for the current version of an application through the client it owns. The
 * constructor configures that client, and each query clears the error state, fills the request,
 * executes it and reads the answer. A failure is both stored and raised, so a caller that catches
 * it can still read HasError and Erro.
 */
#include "TAplicativo.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "api/TApiSearch.h"
#include "api/TMVFWJSON.h"
#include "api/Tdmdb2API.h"

#include <QJsonDocument>
#include <QJsonObject>

TAplicativo::TAplicativo()
{
    Tdmdb2API::ConfigureAPICliente(FClient);
}

QString TAplicativo::GetUltimaVersaoAplicativo(const QString &idAplicativo, const QString &tipoVersao)
{
    FHasError = false;
    FErro.clear();
    TApiSearch search;
    search.SetFields(QStringLiteral("versao"));
    FClient.Request().SetResourceName(QStringLiteral("site/aplicativo"));
    FClient.Request().SetMethodName(QStringLiteral("UltimaVersao"));
    FClient.Request().AddParam(QStringLiteral("search"), search.ToJSON());
    FClient.Request().AddParam(QStringLiteral("id_aplicativo"), idAplicativo);
    FClient.Request().AddParam(QStringLiteral("tipo_versao"), tipoVersao);
    FClient.Execute();
    if (FClient.Response().HasError()) {
        const TMVFWAPIServerResponseError &error = FClient.Response().ResponseError();
        FHasError = true;
        FErro = QStringLiteral("Status Erro:") + QString::number(error.StatusErro) + MVEnvironment::NewLine()
                + QStringLiteral("Code:") + error.Code + MVEnvironment::NewLine() + QStringLiteral("Erro:") + error.Message;
        // The state is set before raising, as nothing after this runs.
        throw EMVException(FErro);
    }
    // Text that is not a JSON object parses to an empty one and ends as an empty version, not as
    // an error.
    const QJsonObject answer = QJsonDocument::fromJson(FClient.Response().Result().toUtf8()).object();
    const QJsonValue result = answer.value(QLatin1String("result"));
    if (!result.isObject() || !result.toObject().contains(QLatin1String("versao")))
        return QString();
    // Going through a variant lets a version sent as a JSON number come out as text; the value's
    // own toString would give an empty one.
    return result.toObject().value(QLatin1String("versao")).toVariant().toString().trimmed();
}
