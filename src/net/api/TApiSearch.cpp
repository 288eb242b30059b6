/*
 * Converts a set of search parameters to JSON text and back. ToJSON writes the current values, and
 * ExtractParams checks the text before it replaces any of them.
 */
#include "TApiSearch.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "TMVFWAPIServerRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

QString TApiSearch::ToJSON() const
{
    auto text = [](const QString &value) { return TMVFWAPIServerRequest::JsonString(value); };
    // Built by hand because QJsonObject would sort the members by name and lose the fixed order.
    // Texts go through JsonString, while numbers and the Boolean are written bare.
    const QByteArray json = "{\"fields\":" + text(FFields) + ",\"filter\":" + text(FFilter) + ",\"groupby\":"
                            + text(FGroupBy) + ",\"orderby\":" + text(FOrderBy) + ",\"start\":" + QByteArray::number(FStart)
                            + ",\"count\":" + QByteArray::number(FCount)
                            + ",\"responseasarray\":" + (FResponseAsArray ? "true" : "false") + "}";
    return QString::fromUtf8(json);
}

void TApiSearch::ExtractParams(const QString &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // A valid JSON array is refused as well. The exception comes before the first assignment, so
    // the object keeps its former values.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw EMVException(QStringLiteral("O Json informado é inválido") + MVEnvironment::NewLine(2)
                           + QStringLiteral("Json: ") + json);
    const QJsonObject object = document.object();
    auto text = [&object](const char *name) {
        const QJsonValue value = object.value(QLatin1String(name));
        return value.isNull() || value.isUndefined() ? QString() : value.toVariant().toString();
    };
    // From here on every field is assigned, so a missing member resets its field to the default
    // instead of keeping an earlier value. An empty "fields" text stays empty; only a missing or
    // non-text one gives "*".
    FFields = object.value(QLatin1String("fields")).isString() ? text("fields") : QStringLiteral("*");
    FFilter = text("filter");
    FOrderBy = text("orderby");
    FGroupBy = text("groupby");
    const QJsonValue count = object.value(QLatin1String("count"));
    // A number in quotes is not accepted as a number: "count":"50" gives 200, while "count":50
    // gives 50.
    FCount = count.isDouble() ? count.toInt() : 200;
    const QJsonValue start = object.value(QLatin1String("start"));
    FStart = start.isDouble() ? start.toInt() : 0;
    FResponseAsArray = object.value(QLatin1String("responseasarray")).isBool()
                       && object.value(QLatin1String("responseasarray")).toBool();
}
