/*
 * Keeps one record as the template of the columns and a list of records as the rows. Append copies
 * the template and AddColumn extends it together with the existing rows, so a position found by
 * IndexOf in the template is valid in each row. Row numbers are not checked here and must lie
 * between 0 and RecordCount() - 1.
 */
#include "TMVMemTable.h"

#include "EMVException.h"

#include <QSqlField>

void TMVMemTable::Clear()
{
    FDefinition.clear();
    FRows.clear();
}

void TMVMemTable::AddColumn(const QString &name, QMetaType type, int size)
{
    if (!type.isValid() || type.id() == QMetaType::UnknownType)
        throw EMVException(QStringLiteral("Tipo de campo desconhecido na tabela em memória: ") + name);
    if (IndexOf(name) >= 0)
        throw EMVException(QStringLiteral("Campo repetido na tabela em memória: ") + name);
    QSqlField field(name, type);
    if (size > 0)
        field.setLength(size);
    FDefinition.append(field);
    // Rows already present get the new column too, with a null value.
    for (QSqlRecord &row : FRows)
        row.append(field);
}

int TMVMemTable::IndexOf(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < FDefinition.count(); ++i)
        if (FDefinition.fieldName(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TMVMemTable::Append()
{
    FRows.append(FDefinition);
    return static_cast<int>(FRows.size()) - 1;
}

void TMVMemTable::Delete(int row)
{
    // The rows after it move down by one, so indexes held by the caller change.
    FRows.removeAt(row);
}

QVariant TMVMemTable::Value(int row, const QString &column) const
{
    const int index = IndexOf(column);
    // An absent column gives an invalid QVariant, which also reads as null; use IndexOf to tell
    // the two apart.
    return index < 0 ? QVariant() : FRows.at(row).value(index);
}

bool TMVMemTable::SetValue(int row, const QString &column, const QVariant &value)
{
    const int index = IndexOf(column);
    if (index < 0)
        return false;
    const QMetaType type = FDefinition.field(index).metaType();
    // Null is tested before the type, so a null of another type is accepted and empties the field.
    if (value.isNull()) {
        FRows[row].setNull(index);
        return true;
    }
    // Converts a copy, and stores it only on success: "12" enters an integer column as 12, while
    // "abc" is refused and the old value stays.
    QVariant converted = value;
    if (converted.metaType() != type && !converted.convert(type))
        return false;
    FRows[row].setValue(index, converted);
    return true;
}

void TMVMemTable::SetRow(int row, const QSqlRecord &values)
{
    // Results are ignored: a column the table lacks, or a value that does not convert, is passed
    // over. Columns missing from the record keep their values.
    for (int i = 0; i < values.count(); ++i)
        SetValue(row, values.fieldName(i), values.value(i));
}
