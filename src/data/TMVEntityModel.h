#pragma once

#include "TMVFieldList.h"

class TMVColumnMap;
class TMVQuery;

#include <QMetaObject>
#include <QObject>
#include <QSqlRecord>
#include <QVariant>

// Base of every model: one object mirrors one table row. A model is a
// Q_GADGET whose Q_PROPERTYs are the columns (declaration order = column
// order) and whose class information names the table:
//
//   class TMunicipioModel : public TMVEntity<TMunicipioModel>
//   {
//       Q_GADGET
//       Q_CLASSINFO("TableName", "Municipio")
//       Q_CLASSINFO("Key", "Municipio_ID")
//       Q_CLASSINFO("KeyGenerator", "None")      // or "IdentityOrSequence"
//       Q_PROPERTY(int Municipio_ID MEMBER FMunicipio_ID)
//       Q_PROPERTY(QString Nome MEMBER FNome)
//       MV_COLUMN(int, Municipio_ID)
//       MV_COLUMN(QString, Nome)
//   public:
//       void DefineFields() override;
//   };
//
// Column kinds: QString ("string"), int / qint64 ("integer"), double
// ("double"), bool ("boolean", stored "S"/"N"), QDate ("tdate"; the invalid
// date is the empty date, stored as NULL), QByteArray (an image; never
// mapped). docs/ENTITIES.md shows a whole entity.
class TMVEntityModel
{
    Q_GADGET
public:
    virtual ~TMVEntityModel() = default;

    // The most-derived gadget's description (TMVEntity<T> supplies it).
    virtual const QMetaObject &EntityMetaObject() const = 0;
    const void *Gadget() const { return this; }
    void *Gadget() { return this; }

    // Fills the field list; empty in the base class.
    virtual void DefineFields() {}
    // Calls DefineFields when the list is empty. The non-const form gives
    // this object its own list to change; the const form gives the class's
    // shared description (or this object's own list when it has one).
    TMVFieldList &GetFieldList();
    const TMVFieldList &GetFieldList() const;

    // Row → properties and properties → row, by column name (letter case
    // ignored); see MVData::GetValuesFromDataset for the conversions.
    void GetValuesFromDataset(const QSqlRecord &record);
    // The current row of a statement whose columns were resolved once
    // (TMVColumnMap): what every reader of many rows uses.
    void GetValuesFromQuery(const TMVColumnMap &columns, const TMVQuery &query);
    void SetValuesToDataset(QSqlRecord &record) const;

    // By property name, letter case ignored; invalid / false when absent.
    QVariant GetPropertyValue(const QString &name) const;
    bool SetPropertyValue(const QString &name, const QVariant &value);

protected:
    TMVFieldList FFieldList;
};

// Supplies EntityMetaObject for a model class T (T is the class itself).
template <class T>
class TMVEntity : public TMVEntityModel
{
public:
    const QMetaObject &EntityMetaObject() const override { return T::staticMetaObject; }
};

// Declares one column's storage and accessors: a private field F<Name>, a
// getter Name() and a setter SetName(value). The Q_PROPERTY line that makes
// it a column is written beside it (moc must see it literally):
//   Q_PROPERTY(QString Nome MEMBER FNome)
//   MV_COLUMN(QString, Nome)
// The macro leaves the class in the private section.
#define MV_COLUMN(Type, Name)                                                                                          \
public:                                                                                                                \
    Type Name() const { return F##Name; }                                                                              \
    void Set##Name(const Type &value) { F##Name = value; }                                                             \
                                                                                                                       \
private:                                                                                                               \
    Type F##Name{};
