#pragma once

#include "TTextField.h"

#include <QList>
#include <QString>

// An ordered list of column definitions; position i checks value i of a line.
class TTextFieldDef
{
public:
    void Add(const TTextField &field) { FItems.append(field); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.isEmpty(); }

    const TTextField &at(int index) const { return FItems.at(index); }
    TTextField &operator[](int index) { return FItems[index]; }
    const TTextField &operator[](int index) const { return FItems.at(index); }

    // Position of the definition with this name (letter case ignored), -1 when absent.
    int IndexOf(const QString &fieldName) const;
    const TTextField *Find(const QString &fieldName) const;

    QList<TTextField>::const_iterator begin() const { return FItems.cbegin(); }
    QList<TTextField>::const_iterator end() const { return FItems.cend(); }

private:
    QList<TTextField> FItems;
};
