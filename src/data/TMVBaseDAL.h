#pragma once

#include "MVEntityMananger.h"
#include "TMVFWDBConnection.h"

#include <QString>
#include <QVariant>

// The twelve standard data-access operations of an entity, for its model
// class TModel. An entity's base DAL is just
//   using TMunicipioBaseDAL = TMVBaseDAL<TMunicipioModel>;
// and its DAL derives from that to add its own queries. Works on the
// registry's default connection unless another registry name is given.
template <class TModel>
class TMVBaseDAL
{
public:
    explicit TMVBaseDAL(const QString &connectionName = QString::fromLatin1(TMVFWDBConnection::DefaultName))
        : FConnectionName(connectionName)
    {
    }
    virtual ~TMVBaseDAL() = default;

    bool Insert(const TModel &model) { return MVEntityMananger::Insert(model, Connection()); }
    bool Update(const TModel &model) { return MVEntityMananger::Update(model, Connection()); }
    bool InsertOrUpdate(const TModel &model) { return MVEntityMananger::InsertOrUpdate(model, Connection()); }
    bool Delete(const QVariant &key) { return MVEntityMananger::Delete(TModel::staticMetaObject, key, Connection()); }
    bool DeleteAll() { return MVEntityMananger::DeleteAll(TModel::staticMetaObject, Connection()); }
    bool IsEmpty() { return MVEntityMananger::IsEmpty(TModel::staticMetaObject, Connection()); }
    int RecordCount() { return MVEntityMananger::RecordCount(TModel::staticMetaObject, Connection()); }
    bool Exists(const QVariant &key) { return MVEntityMananger::Exists(TModel::staticMetaObject, key, Connection()); }
    void Find(TModel &model) { MVEntityMananger::Find(model, Connection()); }
    bool Find(TModel &model, const QVariant &key) { return MVEntityMananger::Find(model, key, Connection()); }

protected:
    QSqlDatabase Connection() const { return TMVFWDBConnection::GetInstance().GetConnection(FConnectionName); }
    const QString &ConnectionName() const { return FConnectionName; }

private:
    QString FConnectionName;
};
