/*
 * Looks up entries in a list of named property values and renders single values as SQL literals.
 * The getters all go through Find and answer an unknown name with an empty result instead of an
 * error. VariantToString does not touch the list and refuses an unknown kind with an exception.
 */
#include "TEntityProperties.h"

#include "EMVException.h"
#include "TMVEntityDescription.h"

#include <QDate>

// The first match wins. The pointer leads into FItems, so it must not be kept across a change to
// the list.
const TEntityProperty *TEntityProperties::Find(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (const TEntityProperty &property : FItems)
        if (property.Name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &property;
    return nullptr;
}

QVariant TEntityProperties::GetPropertyValue(const QString &name) const
{
    const TEntityProperty *property = Find(name);
    return property ? property->Value : QVariant();
}

QString TEntityProperties::GetPropertyValueAsString(const QString &name) const
{
    const TEntityProperty *property = Find(name);
    return property ? property->StringValue : QString();
}

QString TEntityProperties::GetPropertyKind(const QString &name) const
{
    const TEntityProperty *property = Find(name);
    return property ? property->Kind : QString();
}

QString TEntityProperties::VariantToString(const QString &kind, const QVariant &value)
{
    if (kind == QLatin1String("boolean"))
        return value.toBool() ? QStringLiteral("'S'") : QStringLiteral("'N'");
    // Quotes are doubled to stay inside the literal: D'água becomes 'D''água'.
    if (kind == QLatin1String("string"))
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    if (kind == QLatin1String("integer"))
        return QString::number(value.toLongLong());
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written 0.3.
    if (kind == QLatin1String("double"))
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char(','), QLatin1Char('.'));
    if (kind == QLatin1String("tdate")) {
        const QDate date = value.toDate();
        if (value.isNull() || TMVEntityDescription::IsEmptyDate(date))
            return QStringLiteral("null");
        // Month first, unlike the dates MVData formats: 5 March 2024 gives '03/05/2024'.
        return QLatin1Char('\'') + date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
    }
    throw EMVException(QStringLiteral("Classe DAL não pode converter tipo de Propriedade: ") + kind);
}
