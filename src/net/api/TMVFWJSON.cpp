/*
 * Reads JSON answers either as one field's text or as a whole table. Parsing and values come from
 * Qt's JSON classes, but those sort their keys, so a small scanner, Members, walks the raw bytes
 * again to recover the order in which the server wrote the names. JsonToDataSet joins the two:
 * names and order from the scan, types and values from the parsed objects. Text that does not fit
 * raises EMVException, with a message that quotes the JSON or the field concerned.
 */
#include "TMVFWJSON.h"

#include "EMVException.h"
#include "MVEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlField>

namespace {
QString Invalido(const QString &json)
{
    return QStringLiteral("O Json informado é inválido") + MVEnvironment::NewLine(2) + QStringLiteral("Json: ") + json;
}

QJsonObject ParseObject(const QString &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw EMVException(Invalido(json));
    return document.object();
}

QString PlainText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers keep their digits (no exponent for a CNPJ).
        if (number == static_cast<double>(static_cast<qint64>(number)))
            return QString::number(static_cast<qint64>(number));
        // Seventeen significant digits are enough to read the same double back, so 0.1 comes out
        // as 0.10000000000000001.
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return QString();
}

struct TMember
{
    QString Name;
    // Byte offset into the scanned text, -1 until the colon after the name has been met.
    qsizetype ValueStart = -1;
};

qsizetype SkipSpaces(const QByteArray &text, qsizetype pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
        ++pos;
    return pos;
}

// The members of the (valid) JSON object that opens at `open`, in the order
// of the text (QJsonObject sorts its keys; the table keeps the server's
// order), with where each value starts.
QList<TMember> Members(const QByteArray &text, qsizetype open)
{
    // Only depth 1 belongs to the object itself. Brackets of both kinds raise and lower the depth,
    // so names inside nested values are passed over. The scan relies on the text having been
    // parsed before, as it checks no syntax of its own.
    QList<TMember> members;
    int depth = 0;
    bool expectKey = true;
    for (qsizetype i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const qsizetype begin = i;
            // A string is skipped whole, so brackets, commas and colons inside it do not count. A
            // backslash also skips the character after it, which keeps an escaped quote from
            // ending the string early.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\')
                    ++i;
            }
            // expectKey tells a name from a string value: it is cleared after a name and set again
            // by the next comma at depth 1.
            if (depth == 1 && expectKey) {
                // The parser decodes the name, escapes included, so that it equals the key
                // QJsonObject holds for the same member.
                const QJsonDocument key = QJsonDocument::fromJson("[" + text.mid(begin, i - begin + 1) + "]");
                members.append({key.array().at(0).toString(), -1});
                expectKey = false;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // Stopping at the matching bracket lets the scan run on one object in the middle of a
            // longer text, as is done for the first row.
            if (--depth == 0)
                break;
        } else if (depth == 1 && c == ':' && !members.isEmpty()) {
            // In {"a": [1]} the colon is at offset 4 and the value starts at 6, past the space.
            members.last().ValueStart = SkipSpaces(text, i + 1);
        } else if (depth == 1 && c == ',') {
            expectKey = true;
        }
    }
    return members;
}
} // namespace

bool TMVFWJSON::ValidateJSON(const QString &stringJson)
{
    const QByteArray text = stringJson.trimmed().toUtf8();
    if (text.isEmpty())
        return false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]", &error);
    // Blank text was turned away above because "[]" parses without error. The size test refuses
    // two values parted by a comma.
    return error.error == QJsonParseError::NoError && document.array().size() == 1;
}

QString TMVFWJSON::ExtractFieldFromJSON(const QString &fieldName, const QString &stringJson)
{
    // An absent member reads as Undefined, which PlainText turns into an empty string just like
    // null.
    return PlainText(ParseObject(stringJson).value(fieldName));
}

std::unique_ptr<TMVMemTable> TMVFWJSON::JsonToDataSet(const QString &stringJson)
{
    if (!ValidateJSON(stringJson))
        throw EMVException(Invalido(stringJson));
    const QJsonObject outer = ParseObject(stringJson);
    const QByteArray whole = stringJson.toUtf8();
    const QList<TMember> members = Members(whole, SkipSpaces(whole, 0));
    // First means first in the text: for {"z":[{}],"a":1} it is z, although QJsonObject would list
    // a first.
    if (members.isEmpty() || !outer.value(members.first().Name).isArray())
        throw EMVException(Invalido(stringJson));
    const QJsonArray rows = outer.value(members.first().Name).toArray();
    if (rows.isEmpty())
        return nullptr;
    if (!rows.first().isObject())
        throw EMVException(Invalido(stringJson));

    const QJsonObject first = rows.first().toObject();
    const QByteArray text = stringJson.toUtf8();
    const qsizetype array = members.first().ValueStart;
    QStringList ordered;
    // The array's opening bracket is at this offset, so the next character that is not a space
    // opens the first row's object.
    for (const TMember &member : Members(text, SkipSpaces(text, array + 1)))
        ordered.append(member.Name);
    // QJsonObject keeps one value per name, so repeated names are dropped before the counts are
    // compared. If they still differ, the parsed object's own sorted keys are used, so that each
    // column has a member behind it.
    ordered.removeDuplicates();
    if (ordered.size() != first.size())
        ordered = first.keys();

    auto table = std::make_unique<TMVMemTable>();
    for (const QString &name : ordered) {
        // The first row alone decides the types. A null or false there gives a text column, and a
        // later true in that column is stored as the text "true".
        const QJsonValue value = first.value(name);
        if (value.isDouble())
            table->AddColumn(name, QMetaType(QMetaType::Double));
        else if (value.isBool() && value.toBool())
            table->AddColumn(name, QMetaType(QMetaType::Bool));
        else
            table->AddColumn(name, QMetaType(QMetaType::QString), TextColumnSize);
    }
    for (const QJsonValue &rowValue : rows) {
        const QJsonObject object = rowValue.toObject();
        const int row = table->Append();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            // A member that the first row lacks has no column and is left out.
            if (it.value().isNull() || table->IndexOf(it.key()) < 0)
                continue;
            const QString text = PlainText(it.value());
            const QMetaType type = table->Definition().field(table->IndexOf(it.key())).metaType();
            QString refusal;
            // A text of 255 characters passes and one of 256 is refused, never cut.
            if (type.id() == QMetaType::QString && text.size() > TextColumnSize)
                refusal = QStringLiteral("O valor tem mais de %1 caracteres.").arg(TextColumnSize);
            else if (type.id() == QMetaType::Double && !it.value().isDouble())
                refusal = QStringLiteral("O valor não é um número.");
            else if (type.id() == QMetaType::Bool && !it.value().isBool())
                refusal = QStringLiteral("O valor não é verdadeiro nem falso.");
            const QVariant value = it.value().isDouble() ? QVariant(it.value().toDouble())
                                   : it.value().isBool() && type.id() == QMetaType::Bool ? QVariant(it.value().toBool())
                                                                                          : QVariant(text);
            // SetValue is tried only when the earlier checks found nothing, so the more exact
            // reason wins. The first refusal abandons the whole table, which its unique_ptr then
            // frees.
            if (refusal.isEmpty() && !table->SetValue(row, it.key(), value))
                refusal = QStringLiteral("O valor não é aceito pelo campo.");
            if (!refusal.isEmpty())
                throw EMVException(QStringLiteral("Erro ao tentar salvar o valor do campo") + MVEnvironment::NewLine(2)
                                   + it.key() + QStringLiteral(": ") + text + MVEnvironment::NewLine(2) + refusal);
        }
    }
    return table;
}
