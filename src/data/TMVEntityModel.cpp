#include "TMVEntityModel.h"

#include "MVData.h"

#include <QMetaProperty>

TMVFieldList &TMVEntityModel::GetFieldList()
{
    if (FFieldList.Count() == 0)
        DefineFields();
    return FFieldList;
}

const TMVFieldList &TMVEntityModel::GetFieldList() const
{
    // The list is a description of the class, filled on first use.
    return const_cast<TMVEntityModel *>(this)->GetFieldList();
}

void TMVEntityModel::GetValuesFromDataset(const QSqlRecord &record)
{
    MVData::GetValuesFromDataset(record, EntityMetaObject(), Gadget());
}

void TMVEntityModel::SetValuesToDataset(QSqlRecord &record) const
{
    MVData::SetValuesToDataset(EntityMetaObject(), Gadget(), record);
}

QVariant TMVEntityModel::GetPropertyValue(const QString &name) const
{
    const QMetaObject &meta = EntityMetaObject();
    for (int i = 0; i < meta.propertyCount(); ++i)
        if (QString::fromLatin1(meta.property(i).name()).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return meta.property(i).readOnGadget(Gadget());
    return QVariant();
}

bool TMVEntityModel::SetPropertyValue(const QString &name, const QVariant &value)
{
    const QMetaObject &meta = EntityMetaObject();
    for (int i = 0; i < meta.propertyCount(); ++i)
        if (QString::fromLatin1(meta.property(i).name()).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return meta.property(i).writeOnGadget(Gadget(), value);
    return false;
}
