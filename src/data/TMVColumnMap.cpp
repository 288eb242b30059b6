/*
 * Turns the columns of a result set into writes on a gadget's properties. The constructor pairs
 * each property of a known type with the position of the column of the same name and drops the
 * rest. Both Read overloads then walk those pairs, convert each value by its kind and write it
 * through the meta-object. Nothing here fails on odd data: a value that cannot be read becomes the
 * kind's empty value.
 */
#include "TMVColumnMap.h"

#include "TMVQuery.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Any text outside the three accepted words is false, so "1" gives false. A native boolean column
// also works, since its true value converts to the text "true".
bool TextIsTrue(const QString &text)
{
    const QString value = text.trimmed();
    return value.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
           || value.compare(QLatin1String("SIM"), Qt::CaseInsensitive) == 0
           || value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

QDate DateFrom(const QVariant &value)
{
    if (value.isNull())
        return QDate();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QDate();
    // The dash alone picks the format, and cutting to 10 characters drops a time part: "2024-03-05
    // 10:20:00" is read as "2024-03-05".
    if (text.contains(QLatin1Char('-')))
        return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
}

// When a statement returns two columns of one name, the first wins; -1 means the property has no
// column.
int ColumnIndex(const QSqlRecord &columns, const char *name)
{
    const QLatin1String wanted(name);
    for (int i = 0; i < columns.count(); ++i)
        if (columns.fieldName(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

std::optional<TMVColumnMap::TKind> TMVColumnMap::KindOf(const QMetaProperty &property)
{
    switch (property.metaType().id()) {
    case QMetaType::QString: return TKind::Text;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short: return TKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return TKind::Real;
    case QMetaType::Bool: return TKind::Boolean;
    case QMetaType::QDate: return TKind::Date;
    default: return std::nullopt;
    }
}

TMVColumnMap::TMVColumnMap(const QMetaObject &meta, const QSqlRecord &columns)
{
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const std::optional<TKind> kind = KindOf(property);
        if (!kind)
            continue;
        const int column = ColumnIndex(columns, property.name());
        if (column >= 0)
            FEntries.append(TEntry{property, column, *kind});
    }
}

QVariant TMVColumnMap::PropertyValue(TKind kind, const QVariant &column)
{
    switch (kind) {
    case TKind::Text: return column.isNull() ? QStringLiteral("") : column.toString();
    case TKind::Integer: return column.toLongLong();
    case TKind::Real: return column.toDouble();
    case TKind::Boolean: return TextIsTrue(column.toString());
    case TKind::Date: return DateFrom(column);
    }
    return QVariant();
}

TMVColumnMap::TMVColumnMap(const QMetaObject &meta, const TMVQuery &query) : TMVColumnMap(meta, query.Record())
{
}

// The gadget must be an object of the class whose meta-object built the map, because writeOnGadget
// works on an untyped pointer and cannot check it.
void TMVColumnMap::Read(const TMVQuery &row, void *gadget) const
{
    for (const TEntry &entry : FEntries)
        entry.Property.writeOnGadget(gadget, PropertyValue(entry.Kind, row.Value(entry.Column)));
}

void TMVColumnMap::Read(const QSqlRecord &row, void *gadget) const
{
    for (const TEntry &entry : FEntries)
        entry.Property.writeOnGadget(gadget, PropertyValue(entry.Kind, row.value(entry.Column)));
}
