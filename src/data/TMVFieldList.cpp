/*
 * Keeps fields in the order they were added and finds them by position or by name.
 */
#include "TMVFieldList.h"

#include "EMVException.h"

TMVField &TMVFieldList::AddField(const QString &fieldName, const QVariant &value, quint32 decimals, quint32 length,
                                 TMVFieldType fieldType)
{
    FFields.append(TMVField(fieldName, value, decimals, length, fieldType));
    // The reference points into the list and may dangle once another field is added.
    return FFields.last();
}

const TMVField &TMVFieldList::GetField(int index) const
{
    if (index < 0 || index >= Count())
        throw EMVException(QStringLiteral("Chamada com Indice %1 está fora do intervalo (classe TMVField)").arg(index));
    return FFields.at(index);
}

TMVField &TMVFieldList::GetField(int index)
{
    if (index < 0 || index >= Count())
        throw EMVException(QStringLiteral("Chamada com Indice %1 está fora do intervalo (classe TMVField)").arg(index));
    // The non-const operator[] detaches from any shared copy first, so changes stay in this list.
    return FFields[index];
}

const TMVField *TMVFieldList::Lookup(const QString &name) const
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    // AddField does not refuse duplicates; the first match in order wins.
    for (const TMVField &field : FFields)
        if (field.FieldName.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

std::optional<TMVField> TMVFieldList::FindField(const QString &name) const
{
    // Tested before Lookup, which gives nullptr for a blank name as well as for an unknown one and
    // so could not tell them apart.
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const TMVField *field = Lookup(name);
    if (!field)
        throw EMVException(QStringLiteral("Método FindField(). Nome de Campo informado não foi encontrado: ") + name);
    return *field;
}

void TMVFieldList::SetAllVisible(bool visible)
{
    for (TMVField &field : FFields)
        field.Visible = visible;
}
