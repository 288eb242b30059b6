// The row/object mapping and in-memory table operations of MVData.
#include "EMVException.h"
#include "MVData.h"
#include "TMVColumnMap.h"
#include "TMVEntityDescription.h"
#include "TMVEntityModel.h"
#include "TMVFieldList.h"
#include "TMVMemTable.h"

#include <QDate>
#include <QMetaProperty>
#include <QSqlField>
#include <QSqlRecord>

namespace {
// Position of the first column with that name, or -1. Blanks are trimmed from the column's name
// only, so the name looked for must come without them.
int ColumnIndex(const QSqlRecord &record, const QString &name)
{
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QMetaType ColumnType(TMVFieldType type)
{
    switch (type) {
    case TMVFieldType::ftString:
    case TMVFieldType::ftMemo: return QMetaType::fromType<QString>();
    case TMVFieldType::ftInteger: return QMetaType::fromType<int>();
    case TMVFieldType::ftDecimal:
    case TMVFieldType::ftFloat: return QMetaType::fromType<double>();
    case TMVFieldType::ftDate: return QMetaType::fromType<QDate>();
    case TMVFieldType::ftBoolean: return QMetaType::fromType<bool>();
    // An unlisted type gives an invalid QMetaType. CreateTempTable passes it on untested, so
    // refusing it rests with AddColumn.
    default: return QMetaType();
    }
}
} // namespace

void MVData::GetValuesFromDataset(const QSqlRecord &record, const QMetaObject &meta, void *gadget)
{
    TMVColumnMap(meta, record).Read(record, gadget);
}

void MVData::GetValuesFromDataset(const QSqlRecord &record, TMVEntityModel &model)
{
    GetValuesFromDataset(record, model.EntityMetaObject(), model.Gadget());
}

// Changes only the record in memory; nothing is sent to the database. Properties of no known kind
// and images are passed over, and their columns keep what they held.
void MVData::SetValuesToDataset(const QMetaObject &meta, const void *gadget, QSqlRecord &record)
{
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString kind = TMVEntityDescription::KindOf(property);
        if (kind.isEmpty() || kind == QLatin1String("image"))
            continue;
        const int index = ColumnIndex(record, QString::fromLatin1(property.name()));
        // Columns the record lacks or marks read-only are left alone, so a row from a narrower
        // SELECT can be filled from the full object.
        if (index < 0 || record.field(index).isReadOnly())
            continue;
        const QVariant value = property.readOnGadget(gadget);
        // The column holds text for booleans, so true goes in as "S". The empty date has to be
        // turned into NULL here, or it would be stored as if it were a real date.
        if (kind == QLatin1String("boolean"))
            record.setValue(index, value.toBool() ? QStringLiteral("S") : QStringLiteral("N"));
        else if (kind == QLatin1String("tdate") && TMVEntityDescription::IsEmptyDate(value.toDate()))
            record.setNull(index);
        else
            record.setValue(index, value);
    }
}

void MVData::SetValuesToDataset(const TMVEntityModel &model, QSqlRecord &record)
{
    SetValuesToDataset(model.EntityMetaObject(), model.Gadget(), record);
}

void MVData::GetValuesFromObj(const QMetaObject &sourceMeta, const void *source, const QMetaObject &targetMeta,
                              void *target)
{
    for (int i = 0; i < sourceMeta.propertyCount(); ++i) {
        const QMetaProperty from = sourceMeta.property(i);
        for (int j = 0; j < targetMeta.propertyCount(); ++j) {
            const QMetaProperty to = targetMeta.property(j);
            // The first writable match takes the value and ends the inner search; a read-only
            // match does not end it. Properties without a partner keep their values on both sides.
            if (qstricmp(from.name(), to.name()) == 0 && to.isWritable()) {
                to.writeOnGadget(target, from.readOnGadget(source));
                break;
            }
        }
    }
}

void MVData::GetValuesFromObj(const TMVEntityModel &source, TMVEntityModel &target)
{
    GetValuesFromObj(source.EntityMetaObject(), source.Gadget(), target.EntityMetaObject(), target.Gadget());
}

void MVData::CreateTempTable(TMVMemTable &table, const TMVFieldList &fields)
{
    if (fields.Count() == 0)
        throw EMVException(QStringLiteral("A lista de campos da tabela em memória está vazia."));
    // The empty list is refused before this point, so that refusal leaves the table's old contents
    // in place.
    table.Clear();
    for (const TMVField &field : fields.Fields()) {
        const QMetaType type = ColumnType(field.FieldType);
        // Only ftString carries a size: a Length of 40 gives 40, while an ftMemo gets 0 whatever
        // its Length says.
        const int size = field.FieldType == TMVFieldType::ftString ? static_cast<int>(field.Length) : 0;
        table.AddColumn(field.FieldName.toLower(), type, size);
    }
}

// Uses the query up: it stands at its end afterwards, and rows already passed before the call are
// not in the copy.
std::unique_ptr<TMVMemTable> MVData::DatasetToTempTable(TMVQuery &query)
{
    auto table = std::make_unique<TMVMemTable>();
    const QSqlRecord columns = query.Record();
    for (int i = 0; i < columns.count(); ++i) {
        const QSqlField field = columns.field(i);
        QMetaType type = field.metaType();
        // A column whose type the driver does not report is kept as text.
        if (!type.isValid())
            type = QMetaType::fromType<QString>();
        // QSqlField gives a negative length when it is unknown; that becomes 0.
        table->AddColumn(field.name(), type, field.length() > 0 ? field.length() : 0);
    }
    for (; !query.Eof(); query.Next()) {
        const int row = table->Append();
        // Read again for each row, since the record taken before the loop serves only for the
        // column layout.
        const QSqlRecord values = query.Query().record();
        for (int i = 0; i < values.count(); ++i)
            table->SetValue(row, values.fieldName(i), values.value(i));
    }
    return table;
}
