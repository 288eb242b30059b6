/*
 * Fetches one operator through the API client and returns the answer as an in-memory table. The
 * JSON result first becomes a table with the columns as sent; if it has a "dataregistro" column,
 * the rows are copied into a second table where that column is a real date.
 */
#include "TANS_Operadora.h"

#include "MVString.h"
#include "TMVFWJSON.h"

#include <QSqlField>

std::unique_ptr<TMVMemTable> TANS_Operadora::GetANSOperadora(const QString &operadoraID)
{
    FClient.Request().SetResourceName(QStringLiteral("orvalis/ans_operadora"));
    FClient.Request().SetMethodName(QStringLiteral("getansoperadora"));
    FClient.Request().AddParam(QStringLiteral("OperadoraID"), operadoraID.trimmed());
    FClient.Execute();
    if (FClient.Response().HasError())
        return nullptr;
    const QString result = TMVFWJSON::ExtractFieldFromJSON(QStringLiteral("result"), FClient.Response().Result());
    if (result.isEmpty())
        return nullptr;
    // The converter is given a list of rows, so the single object is wrapped: {"CNPJ":"1"} becomes
    // {"results":[{"CNPJ":"1"}]}.
    std::unique_ptr<TMVMemTable> source = TMVFWJSON::JsonToDataSet(QStringLiteral("{\"results\":[") + result + QStringLiteral("]}"));
    if (!source)
        return nullptr;
    const int data = source->IndexOf(QStringLiteral("dataregistro"));
    // Without the date column there is nothing to convert, and the first table is returned as it
    // is.
    if (data < 0)
        return source;
    // The same table with "dataregistro" as a date.
    auto table = std::make_unique<TMVMemTable>();
    // A reference into source, which therefore has to stay alive until the copy is done.
    const QSqlRecord &definition = source->Definition();
    for (int i = 0; i < definition.count(); ++i) {
        const QSqlField field = definition.field(i);
        table->AddColumn(field.name(), i == data ? QMetaType(QMetaType::QDate) : field.metaType(),
                         i == data ? 0 : field.length());
    }
    for (int row = 0; row < source->RecordCount(); ++row) {
        const int target = table->Append();
        for (int i = 0; i < definition.count(); ++i) {
            const QString name = definition.field(i).name();
            const QVariant value = source->Value(row, name);
            // Nulls are not copied; the cell stays as Append left it.
            if (value.isNull())
                continue;
            table->SetValue(target, name, i == data ? QVariant(MVString::ToDate(value.toString())) : value);
        }
    }
    return table;
}
