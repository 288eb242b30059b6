#include "Tmovimento.h"

#include <QMetaProperty>

void Tmovimento::Clear()
{
    // A fresh object holds exactly the cleared values; the field list (labels
    // for the screens) is kept.
    Tmovimento limpo;
    const QMetaObject &meta = EntityMetaObject();
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        property.writeOnGadget(this, property.readOnGadget(&limpo));
    }
}
