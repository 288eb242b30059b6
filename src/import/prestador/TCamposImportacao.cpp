/*
 * Turns a model's field descriptions into text-file column definitions, so that an import checks a
 * column by the same length and rules as the database field.
 */
#include "TCamposImportacao.h"

namespace
{

TTextFieldType Tipo(TMVFieldType type)
{
    // Integer kinds of any size share one text kind, and a date with time is checked as a plain
    // date; kinds not listed fall back to text.
    switch (type) {
    case TMVFieldType::ftByte:
    case TMVFieldType::ftSmallInt:
    case TMVFieldType::ftInteger:
    case TMVFieldType::ftBigInt:
        return tftInteger;
    case TMVFieldType::ftDecimal:
    case TMVFieldType::ftFloat:
        return tftDecimal;
    case TMVFieldType::ftDate:
    case TMVFieldType::ftDateTime:
        return tftDate;
    default:
        return tftText;
    }
}

} // namespace

TTextField TCamposImportacao::DoCampo(const TMVField &field)
{
    return TTextField(field.FieldName, Tipo(field.FieldType), static_cast<int>(field.Length),
        field.OnlyNumeric, field.IsRequired, field.TruncateIfExceedLength, field.ColumnLabel);
}

TTextFieldDef TCamposImportacao::DaLista(const TMVFieldList &fields)
{
    TTextFieldDef defs;
    for (const TMVField &field : fields.Fields())
        defs.Add(DoCampo(field));
    return defs;
}
