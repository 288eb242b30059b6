#pragma once

#include <QList>
#include <QMetaObject>
#include <QMetaProperty>

#include <functional>
#include <optional>

#include "TMVQuery.h"

class QSqlRecord;
class QVariant;

// Where the mapped properties of a model class sit in the rows of one
// statement. Resolved once from the statement's columns (names compared
// trimmed, letter case ignored); every row is then read by position, without
// building a QSqlRecord or looking a name up per value. A property whose
// name is not a column of the statement is left untouched, as are properties
// of a type the mapping does not know (images among them).
//
// Conversions: booleans from the text ("S", "SIM", "TRUE" in any case are
// true), dates from a date value or from text ("yyyy-MM-dd" when it holds
// "-", else "dd/MM/yyyy"; unreadable gives the empty date), NULL as the
// kind's empty value (empty text, 0, the empty date, false).
class TMVColumnMap
{
public:
    TMVColumnMap(const QMetaObject &meta, const QSqlRecord &columns);
    // The columns of an open statement.
    TMVColumnMap(const QMetaObject &meta, const TMVQuery &query);

    // The current row of the statement the map was resolved for.
    void Read(const TMVQuery &row, void *gadget) const;
    // A record with the same columns in the same order.
    void Read(const QSqlRecord &row, void *gadget) const;

    // Properties the statement supplies.
    int Count() const { return static_cast<int>(FEntries.size()); }

    // Every row left in an open statement, each as a model of class TModel
    // (a TMVEntityModel), read through one map.
    template <class TModel> static void ForEach(TMVQuery &query, const std::function<void(TModel &)> &take)
    {
        const TMVColumnMap columns(TModel::staticMetaObject, query);
        for (; !query.Eof(); query.Next()) {
            TModel row;
            columns.Read(query, row.Gadget());
            take(row);
        }
    }
    template <class TModel> static QList<TModel> ReadAll(TMVQuery &query)
    {
        QList<TModel> rows;
        ForEach<TModel>(query, [&rows](TModel &row) { rows.append(std::move(row)); });
        return rows;
    }

private:
    enum class TKind { Text, Integer, Real, Boolean, Date };
    struct TEntry
    {
        QMetaProperty Property;
        int Column;
        TKind Kind;
    };

    static std::optional<TKind> KindOf(const QMetaProperty &property);
    static QVariant PropertyValue(TKind kind, const QVariant &column);

    QList<TEntry> FEntries;
};
