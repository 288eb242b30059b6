/*
 * Splits a JSON object into a flat list of named parameters, each with a text form and a typed
 * value. The constructor does all the parsing, and Exists and Find then search the finished list.
 */
#include "TCallParams.h"

#include "EMVException.h"
#include "MVEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TCallParams::TCallParams(const QString &jsonObject)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(jsonObject.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw EMVException(QStringLiteral("O Json informado é inválido") + MVEnvironment::NewLine(2)
                           + QStringLiteral("Json: ") + jsonObject);
    const QJsonObject object = document.object();
    // QJsonObject iterates in the order of its keys, so the list does not follow the order of the
    // members in the text.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        TCallParam param;
        param.FName = it.key().trimmed();
        const QJsonValue value = it.value();
        switch (value.type()) {
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            // The value is a null text rather than an invalid variant, and FValueStr stays empty.
            param.FValue = QString();
            break;
        case QJsonValue::Bool:
            param.FValueStr = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            param.FValue = value.toBool();
            break;
        case QJsonValue::Double: {
            const double number = value.toDouble();
            // JSON has a single number type, so whole values are recognised by a round trip
            // through qint64: 5.0 becomes the integer 5 with text "5", while 2.5 stays floating.
            const bool whole = number == static_cast<double>(static_cast<qint64>(number));
            // 17 significant digits are enough to read the same double back, at the price of
            // longer texts: 0.1 is written as 0.10000000000000001.
            param.FValueStr = whole ? QString::number(static_cast<qint64>(number)) : QString::number(number, 'g', 17);
            param.FValue = whole ? QVariant(static_cast<qint64>(number)) : QVariant(number);
            break;
        }
        case QJsonValue::String:
            param.FValueStr = value.toString().trimmed();
            param.FValue = param.FValueStr;
            break;
        case QJsonValue::Array:
            // Nested arrays, like nested objects below, are not taken apart; both the text and the
            // value hold their compact JSON.
            param.FValueStr = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
            param.FValue = param.FValueStr;
            break;
        case QJsonValue::Object:
            param.FValueStr = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
            param.FValue = param.FValueStr;
            break;
        }
        FItems.append(param);
    }
}

bool TCallParams::Exists(const QString &name) const
{
    return Find(name) != nullptr;
}

const TCallParam *TCallParams::Find(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (const TCallParam &param : FItems) {
        // Names that differ only in case are all kept in the list, but the first one is found. The
        // pointer returned refers to an element of FItems and is valid only while this object
        // lives unchanged.
        if (param.FName.compare(wanted, Qt::CaseInsensitive) == 0)
            return &param;
    }
    return nullptr;
}
