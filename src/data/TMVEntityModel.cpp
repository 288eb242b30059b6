/*
 * Gives models access to their field list and to their properties by name, working through the
 * most-derived class's meta-object. Row transfers are delegated to MVData or to a resolved
 * TMVColumnMap. The const field list is shared per class under a mutex, while the non-const one
 * belongs to the object.
 */
#include "TMVEntityModel.h"

#include "MVData.h"
#include "TMVColumnMap.h"

#include <QMetaProperty>
#include <QMutex>

#include <memory>
#include <unordered_map>

TMVFieldList &TMVEntityModel::GetFieldList()
{
    if (FFieldList.Count() == 0)
        DefineFields();
    return FFieldList;
}

const TMVFieldList &TMVEntityModel::GetFieldList() const
{
    if (FFieldList.Count() > 0)
        return FFieldList;
    // Read-only callers (the rules run over every record of a competence)
    // share one description per class instead of each record keeping a copy.
    static QMutex guarda;
    static std::unordered_map<const QMetaObject *, std::unique_ptr<TMVFieldList>> porClasse;
    const QMutexLocker trava(&guarda);
    std::unique_ptr<TMVFieldList> &lista = porClasse[&EntityMetaObject()];
    if (!lista) {
        // DefineFields can only fill the object's own list, so that list is borrowed, copied into
        // the shared entry and emptied again. It runs with the mutex held, and QMutex is not
        // recursive, so a DefineFields must not call the const GetFieldList while its list is
        // still empty.
        auto *self = const_cast<TMVEntityModel *>(this);
        self->DefineFields();
        lista = std::make_unique<TMVFieldList>(FFieldList);
        self->FFieldList.Clear();
    }
    return *lista;
}

void TMVEntityModel::GetValuesFromDataset(const QSqlRecord &record)
{
    MVData::GetValuesFromDataset(record, EntityMetaObject(), Gadget());
}

void TMVEntityModel::GetValuesFromQuery(const TMVColumnMap &columns, const TMVQuery &query)
{
    columns.Read(query, Gadget());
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

// False also comes back when the property exists but the value cannot be converted to its type.
bool TMVEntityModel::SetPropertyValue(const QString &name, const QVariant &value)
{
    const QMetaObject &meta = EntityMetaObject();
    for (int i = 0; i < meta.propertyCount(); ++i)
        if (QString::fromLatin1(meta.property(i).name()).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return meta.property(i).writeOnGadget(Gadget(), value);
    return false;
}
