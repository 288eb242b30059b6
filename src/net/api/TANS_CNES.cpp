/*
 * Fetches one establishment through the API client and turns the JSON answer into a record.
 * GetCNES fills the client's request, executes it and hands the text of the "result" member to
 * FromJSON, which needs no client. The client is only referenced, so it must outlive this object.
 */
#include "TANS_CNES.h"

#include "MVString.h"
#include "TMVFWJSON.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<TANS_CNESStruct> TANS_CNES::GetCNES(const QString &cnes)
{
    // No call is made for an empty code, so the client's response still holds what an earlier call
    // left there.
    if (cnes.trimmed().isEmpty())
        return std::nullopt;
    FClient.Request().SetResourceName(QStringLiteral("Orvalis/ANS_CNES"));
    FClient.Request().SetMethodName(QStringLiteral("GetCNES"));
    FClient.Request().AddParam(QStringLiteral("cnes"), cnes.trimmed());
    FClient.Execute();
    if (FClient.Response().HasError())
        return std::nullopt;
    const QString result = TMVFWJSON::ExtractFieldFromJSON(QStringLiteral("result"), FClient.Response().Result());
    if (result.isEmpty() || result == QLatin1String("null"))
        return std::nullopt;
    return FromJSON(result);
}

TANS_CNESStruct TANS_CNES::FromJSON(const QString &object)
{
    // Text that is not a JSON object gives an empty object here, and so a record with default
    // values.
    const QJsonObject json = QJsonDocument::fromJson(object.toUtf8()).object();
    // Walks the members because a direct lookup would be case-sensitive; an absent name gives an
    // empty text. Numbers are written as integers, so 3550308 becomes "3550308" and long codes
    // never take exponent form.
    auto member = [&json](const char *name) {
        for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value().isDouble() ? QString::number(static_cast<qint64>(it.value().toDouble()))
                                             : it.value().toVariant().toString();
        }
        return QString();
    };
    TANS_CNESStruct record;
    record.CNES = member("cnes");
    record.RazaoSocial = member("razaosocial");
    record.NomeFantasia = member("nomefantasia");
    record.CNPJ = member("cnpj");
    // Text that is not a whole number gives 0.
    record.Municipio_ID = member("municipio_id").trimmed().toInt();
    record.UF = member("uf");
    record.DTInclusao = MVString::ToDate(member("dtinclusao"));
    const QString urgencia = member("urgencia24h").trimmed().toUpper();
    record.Urgencia24h = urgencia == QLatin1String("S") || urgencia == QLatin1String("SIM");
    record.NaturezaJuridica = member("naturezajuridica");
    return record;
}
