#pragma once

#include "TMVMemTable.h"

#include <QString>
#include <memory>

// The JSON routines the callers of the API use on an answer's "result".
class TMVFWJSON
{
public:
    TMVFWJSON() = delete;

    // The named member of a JSON object: "" for null, the JSON text of an
    // object or array, else the plain value. Raises "O Json informado é
    // inválido" for a text that is no JSON object; "" for an absent member.
    static QString ExtractFieldFromJSON(const QString &fieldName, const QString &stringJson);

    // The array that is the first member of a JSON object as a table: the
    // columns are the members of its first object (a number gives a Double
    // column, the literal true a Bool column, anything else text of 255
    // characters); every object is one row; null members stay empty. An
    // empty array gives no table (nullptr).
    static std::unique_ptr<TMVMemTable> JsonToDataSet(const QString &stringJson);

    // True when the text parses as JSON (any value, not only objects).
    static bool ValidateJSON(const QString &stringJson);

    static constexpr int TextColumnSize = 255;
};
