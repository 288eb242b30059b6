/*
 * Builds a field from its basic data and derives the labels, width and mask from name and type.
 */
#include "TMVField.h"

TMVField::TMVField(const QString &fieldName, const QVariant &value, quint32 decimals, quint32 length,
                   TMVFieldType fieldType)
    : FieldName(fieldName), FieldType(fieldType), Length(length), Decimals(decimals), ColumnLabel(fieldName),
      RowLabel(fieldName), ColumnWidth(static_cast<int>(fieldName.size()))
{
    // Types other than these two keep an empty mask; Decimals has no influence on it.
    if (fieldType == TMVFieldType::ftInteger)
        Mask = QStringLiteral("#,###,##0");
    else if (fieldType == TMVFieldType::ftDecimal)
        Mask = QStringLiteral("###,###,###0.00");
    if (Value.isNull())
        Value = value;
}
