/*
 * Registers the municipality's four columns in FFieldList with their types and display widths; the
 * name, the one text column, passes 60 where the integers pass 0.
 */
#include "TMunicipioModel.h"

void TMunicipioModel::DefineFields()
{
    FFieldList.AddField(QStringLiteral("Municipio_ID"), {}, 0, 0, TMVFieldType::ftInteger)
        .Label(QStringLiteral("Municipio_ID"))
        .Width(12);
    FFieldList.AddField(QStringLiteral("Nome"), {}, 0, 60, TMVFieldType::ftString).Label(QStringLiteral("NOm")).Width(60);
    FFieldList.AddField(QStringLiteral("UF_ID"), {}, 0, 0, TMVFieldType::ftInteger).Width(10);
    FFieldList.AddField(QStringLiteral("Pais_ID"), {}, 0, 0, TMVFieldType::ftInteger).Width(10);
}
