#pragma once

#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

// What the entity manager needs of a model class, read once from its
// Q_GADGET description and kept for the life of the process: table, key
// column, whether the database generates the key, and the mapped columns in
// declaration order. Table and column names are program constants; a name
// that is not a plain identifier is refused (EMVDatabaseError) so that no
// statement text can ever be bent by one.
class TMVEntityDescription
{
public:
    struct TColumn
    {
        QMetaProperty Property;
        QString Name;
        QString Kind; // "string", "integer", "double", "boolean", "tdate"
    };

    static const TMVEntityDescription &Of(const QMetaObject &meta);

    QString TableName;
    QString KeyColumn;        // empty when the class names no key
    bool KeyGenerated = false; // "KeyGenerator" = "IdentityOrSequence"
    QList<TColumn> Columns;   // image properties left out
    int KeyIndex = -1;        // index of the key in Columns

    const TColumn *Key() const { return KeyIndex >= 0 ? &Columns.at(KeyIndex) : nullptr; }
    const TColumn *Column(const QString &name) const;

    // "string", "integer", ... for a property type; "image" for QByteArray,
    // empty for a type the mapping does not know.
    static QString KindOf(const QMetaProperty &property);
    // The invalid date and day zero (30/12/1899) both mean "no date".
    static bool IsEmptyDate(const QDate &date);
    // A value as the column stores it: 'S'/'N' for booleans, NULL for the
    // empty date, the typed value otherwise.
    static QVariant ToDatabase(const TColumn &column, const QVariant &value);

private:
    explicit TMVEntityDescription(const QMetaObject &meta);
};
