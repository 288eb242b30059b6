#pragma once

#include "TMVFieldType.h"

#include <QString>
#include <QVariant>

// One column's presentation and validation data: what screens show (labels,
// widths, masks) and what the generated business rules check (required,
// length). A plain record, as the screens read and tweak it freely.
struct TMVField
{
    QString FieldName;
    TMVFieldType FieldType = TMVFieldType::ftUnknown;
    quint32 Length = 0;
    quint32 Decimals = 0;
    QVariant Value;
    QVariant DefaultValue;
    QString Mask;
    QString ColumnLabel;
    QString RowLabel;
    int ColumnWidth = 0;
    bool Visible = true;
    bool IsVirtual = false;
    bool IsPrimaryKey = false;
    bool IsRequired = false;
    bool IsUnique = false;
    bool OnlyNumeric = false;
    bool TruncateIfExceedLength = false;
    bool IsForeignKey = false;
    QString Hint;
    bool ShowHint = false;
    bool ColumnVisible = true;
    QString PasswordChar;
    bool Enable = true;

    TMVField() = default;
    // Labels default to the name, the width to the name's length; integers
    // get the mask "#,###,##0", decimals "###,###,###0.00". The initial value
    // is kept only while Value is still null.
    TMVField(const QString &fieldName, const QVariant &value, quint32 decimals, quint32 length, TMVFieldType fieldType);

    // Fluent setters for field-list definitions:
    //   list.AddField(TMVField("Nome", {}, 0, 60, TMVFieldType::ftString).Label("Nome").Width(60).Required());
    TMVField &Label(const QString &label)
    {
        ColumnLabel = label;
        RowLabel = label;
        return *this;
    }
    TMVField &Width(int width)
    {
        ColumnWidth = width;
        return *this;
    }
    TMVField &Required(bool required = true)
    {
        IsRequired = required;
        return *this;
    }
    TMVField &PrimaryKey(bool primaryKey = true)
    {
        IsPrimaryKey = primaryKey;
        return *this;
    }
    TMVField &EditMask(const QString &mask)
    {
        Mask = mask;
        return *this;
    }
    TMVField &Numeric(bool onlyNumeric = true)
    {
        OnlyNumeric = onlyNumeric;
        return *this;
    }
};
