/*
 * Pairs each text property of a model with its entry in the field list, by property name, and adds
 * one error per broken rule to the caller's alert list, which is the only result.
 */
#include "MVEntityRules.h"

#include "TMVAlertList.h"
#include "TMVEntityDescription.h"
#include "TMVEntityModel.h"

void MVEntityRules::Check(const TMVEntityModel &model, TMVAlertList &alerts)
{
    const TMVFieldList &fields = model.GetFieldList();
    const QMetaObject &meta = model.EntityMetaObject();
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (TMVEntityDescription::KindOf(property) != QLatin1String("string"))
            continue;
        const TMVField *field = fields.Lookup(QString::fromLatin1(property.name()));
        if (!field)
            continue;
        // A field without a label is shown under its field name.
        const QString label = field->ColumnLabel.isEmpty() ? field->FieldName : field->ColumnLabel;
        const QString value = property.readOnGadget(model.Gadget()).toString();
        // Emptiness is judged on trimmed text but length on the text as it stands: six blanks in a
        // required field of length 5 give both errors.
        if (field->IsRequired && value.trimmed().isEmpty())
            alerts.AddError(QStringLiteral("O campo \"%1\" deve ser preenchido.").arg(label));
        if (field->Length > 0 && static_cast<quint32>(value.size()) > field->Length)
            alerts.AddError(QStringLiteral("O tamanho máximo para o campo \"%1\" deve ser %2 caracteres.")
                                .arg(label)
                                .arg(field->Length));
    }
}
