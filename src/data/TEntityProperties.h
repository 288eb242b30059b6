#pragma once

#include "TEntityProperty.h"

#include <QList>

// The columns of one model object in declaration order (image properties left
// out), as MVEntityMananger::GetEntityProperties returns them.
class TEntityProperties
{
public:
    void Add(const TEntityProperty &property) { FItems.append(property); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TEntityProperty &at(int index) const { return FItems.at(index); }
    const QList<TEntityProperty> &Items() const { return FItems; }

    // Names compared trimmed, letter case ignored; a missing name gives an
    // empty result.
    QVariant GetPropertyValue(const QString &name) const;
    QString GetPropertyValueAsString(const QString &name) const;
    QString GetPropertyKind(const QString &name) const;

    // The SQL literal of a value: 'S'/'N', quoted text with quotes doubled,
    // digits, a number with a point, 'MM/dd/yyyy' or null for the empty date.
    // Any other kind raises "Classe DAL não pode converter tipo de
    // Propriedade: <kind>".
    static QString VariantToString(const QString &kind, const QVariant &value);

private:
    const TEntityProperty *Find(const QString &name) const;
    QList<TEntityProperty> FItems;
};
