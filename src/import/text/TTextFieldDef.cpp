/*
 * Finds column definitions by name, ignoring letter case and surrounding spaces; the first match
 * wins.
 */
#include "TTextFieldDef.h"

int TTextFieldDef::IndexOf(const QString &fieldName) const
{
    const QString wanted = fieldName.trimmed();
    for (int i = 0; i < Count(); ++i) {
        if (FItems.at(i).FieldName.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TTextField *TTextFieldDef::Find(const QString &fieldName) const
{
    const int index = IndexOf(fieldName);
    // Points into FItems, so it must not be kept across Add() or Clear().
    return index < 0 ? nullptr : &FItems.at(index);
}
