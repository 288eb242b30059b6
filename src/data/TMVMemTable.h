#pragma once

#include <QList>
#include <QMetaType>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// A small table held in memory: named, typed columns and rows of values.
// Screens edit lists (plan links of a provider, import previews) in one
// before anything is written to the database.
class TMVMemTable
{
public:
    // Removes every column and row.
    void Clear();
    // Refuses (EMVException) an unknown type or a name already present.
    void AddColumn(const QString &name, QMetaType type, int size = 0);
    int ColumnCount() const { return FDefinition.count(); }
    int IndexOf(const QString &name) const; // letter case ignored; -1 if absent
    // The columns with names, types and sizes, values null.
    const QSqlRecord &Definition() const { return FDefinition; }

    int RecordCount() const { return static_cast<int>(FRows.size()); }
    bool IsEmpty() const { return FRows.isEmpty(); }
    // Appends an empty row and returns its index.
    int Append();
    void Delete(int row);
    void EmptyRows() { FRows.clear(); }

    QVariant Value(int row, const QString &column) const;
    // False (and nothing stored) when the column is absent or the value does
    // not convert to the column's type.
    bool SetValue(int row, const QString &column, const QVariant &value);
    const QSqlRecord &Row(int row) const { return FRows.at(row); }
    // Stores the values of the record's columns that the table has.
    void SetRow(int row, const QSqlRecord &values);

private:
    QSqlRecord FDefinition;
    QList<QSqlRecord> FRows;
};
