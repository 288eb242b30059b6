/*
 * Builds the table description of a model class from its meta-object and caches one per class. The
 * constructor reads the class information, checks the names that will end up in SQL text, and
 * collects the mapped properties as columns. Statement builders then look columns up by name and
 * pass values through ToDatabase before binding them.
 */
#include "TMVEntityDescription.h"

#include "MVData.h"

#include <QDate>
#include <QHash>
#include <memory>

namespace {
QString ClassInfo(const QMetaObject &meta, const char *name)
{
    const int index = meta.indexOfClassInfo(name);
    return index >= 0 ? QString::fromLatin1(meta.classInfo(index).value()).trimmed() : QString();
}
} // namespace

const TMVEntityDescription &TMVEntityDescription::Of(const QMetaObject &meta)
{
    // Entries sit behind pointers so that the references handed out stay valid when the hash grows
    // and moves its nodes.
    static QHash<const QMetaObject *, std::shared_ptr<TMVEntityDescription>> cache;
    auto found = cache.find(&meta);
    if (found == cache.end())
        found = cache.insert(&meta, std::shared_ptr<TMVEntityDescription>(new TMVEntityDescription(meta)));
    return *found.value();
}

TMVEntityDescription::TMVEntityDescription(const QMetaObject &meta)
{
    TableName = ClassInfo(meta, "TableName");
    if (!TableName.isEmpty())
        MVData::CheckIdentifier(TableName);
    const QString key = ClassInfo(meta, "Key");
    KeyGenerated = ClassInfo(meta, "KeyGenerator").compare(QLatin1String("IdentityOrSequence"), Qt::CaseInsensitive) == 0;

    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString kind = KindOf(property);
        if (kind.isEmpty() || kind == QLatin1String("image"))
            continue;
        const QString name = QString::fromLatin1(property.name());
        MVData::CheckIdentifier(name);
        if (KeyIndex < 0 && !key.isEmpty() && name.compare(key, Qt::CaseInsensitive) == 0) {
            // The position counts mapped columns, not properties: with an image property first and
            // the key second, KeyIndex is 0. If the named key matches no mapped property, KeyIndex
            // stays -1 and Key() returns null.
            KeyIndex = static_cast<int>(Columns.size());
            KeyColumn = name;
        }
        Columns.append(TColumn{property, name, kind});
    }
}

// The pointer refers into Columns, so it stays usable only while that list is unchanged.
const TMVEntityDescription::TColumn *TMVEntityDescription::Column(const QString &name) const
{
    for (const TColumn &column : Columns)
        if (column.Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

QString TMVEntityDescription::KindOf(const QMetaProperty &property)
{
    switch (property.metaType().id()) {
    case QMetaType::QString: return QStringLiteral("string");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short: return QStringLiteral("integer");
    case QMetaType::Double:
    case QMetaType::Float: return QStringLiteral("double");
    case QMetaType::Bool: return QStringLiteral("boolean");
    case QMetaType::QDate: return QStringLiteral("tdate");
    case QMetaType::QByteArray: return QStringLiteral("image");
    default: return QString();
    }
}

bool TMVEntityDescription::IsEmptyDate(const QDate &date)
{
    return !date.isValid() || date == QDate(1899, 12, 30);
}

QVariant TMVEntityDescription::ToDatabase(const TColumn &column, const QVariant &value)
{
    if (column.Kind == QLatin1String("boolean"))
        return value.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    if (column.Kind == QLatin1String("tdate")) {
        const QDate date = value.toDate();
        // The empty date becomes a null that still carries the QDate type, so the bound parameter
        // keeps its type.
        return IsEmptyDate(date) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(date);
    }
    if (column.Kind == QLatin1String("string")) {
        const QString text = value.toString();
        // Qt binds a null QString as NULL; replacing it stores empty text instead.
        return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
    }
    if (column.Kind == QLatin1String("integer"))
        return value.toLongLong();
    return value;
}
