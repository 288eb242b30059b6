#pragma once

#include "TMVField.h"

#include <QList>
#include <QString>

#include <optional>

// The ordered field descriptions of one model (its DefineFields fills it).
class TMVFieldList
{
public:
    void AddField(const TMVField &field) { FFields.append(field); }
    TMVField &AddField(const QString &fieldName, const QVariant &value, quint32 decimals, quint32 length,
                       TMVFieldType fieldType);

    // Raises EMVException "Chamada com Indice <i> está fora do intervalo
    // (classe TMVField)" for an index out of range.
    const TMVField &GetField(int index) const;
    TMVField &GetField(int index);
    int Count() const { return static_cast<int>(FFields.size()); }
    void Clear() { FFields.clear(); }

    // Trimmed name, letter case ignored; a copy of the stored field. An empty
    // name gives none; a name not present raises "Método FindField(). Nome de
    // Campo informado não foi encontrado: <name>".
    std::optional<TMVField> FindField(const QString &name) const;
    std::optional<TMVField> FieldByName(const QString &name) const { return FindField(name); }
    // Like FindField, but none instead of an error for an unknown name.
    const TMVField *Lookup(const QString &name) const;

    void SetAllVisible(bool visible);
    const QList<TMVField> &Fields() const { return FFields; }

private:
    QList<TMVField> FFields;
};
