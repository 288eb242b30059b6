/*
 * Collects a call's parameters in an ordered list and turns them, with the method name, into one
 * compact JSON body. BuildContent joins the text by hand so that the order of adding survives,
 * which QJsonObject would not keep. For each value it asks EmbeddedJson whether the text can go in
 * raw, and quotes it through JsonString when the answer is empty.
 */
#include "TMVFWAPIServerRequest.h"

#include <QJsonArray>
#include <QJsonDocument>

void TMVFWAPIServerRequest::AddParam(const QString &name, const QVariant &value)
{
    // Names match in any case because BuildContent lower-cases them: "Id" and "ID" would otherwise
    // give the same key twice. The first spelling and position stay.
    for (auto &param : FParams) {
        if (param.first.compare(name, Qt::CaseInsensitive) == 0) {
            param.second = value;
            return;
        }
    }
    FParams.append({name, value});
}

QByteArray TMVFWAPIServerRequest::JsonString(const QString &text)
{
    // The array's compact text is ["…"]: the string with JSON escapes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray TMVFWAPIServerRequest::EmbeddedJson(const QString &text)
{
    const QByteArray trimmed = text.trimmed().toUtf8();
    if (trimmed.isEmpty())
        return QByteArray();
    // Qt parses only objects and arrays at the top: the value goes inside an
    // array, which must then hold exactly that one value.
    QJsonParseError error{};
    // The size test refuses text such as 1,2, which parses inside the brackets but as two values.
    const QJsonDocument document = QJsonDocument::fromJson("[" + trimmed + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return QByteArray();
    if (document.array().at(0).isString())
        return QByteArray();
    return trimmed;
}

QByteArray TMVFWAPIServerRequest::BuildContent()
{
    QByteArray body = "{\"method\":" + JsonString(FMethodName) + ",\"params\":";
    if (FParams.isEmpty()) {
        body += "null";
    } else {
        body += '{';
        bool first = true;
        for (const auto &param : FParams) {
            if (!first)
                body += ',';
            first = false;
            // Text 12 goes out as the number 12, while 007 is not valid JSON and goes out as the
            // string "007".
            const QString text = param.second.toString();
            const QByteArray embedded = EmbeddedJson(text);
            body += JsonString(param.first.toLower()) + ':' + (embedded.isEmpty() ? JsonString(text) : embedded);
        }
        body += '}';
    }
    body += '}';
    FContent = body;
    return body;
}
