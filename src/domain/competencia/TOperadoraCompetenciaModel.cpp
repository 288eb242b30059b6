/*
 * Registers the competence's columns with their types, lengths and display widths.
 */
#include "TOperadoraCompetenciaModel.h"

void TOperadoraCompetenciaModel::DefineFields()
{
    FFieldList
        .AddField(QStringLiteral("OperadoraCompetencia_ID"), {}, 0, 0, TMVFieldType::ftInteger)
        .Width(23);
    // The length 6 fits the padded operator key, and below it a competence such as "201307"; with
    // the slash it would take seven characters.
    FFieldList.AddField(QStringLiteral("Operadora_ID"), {}, 0, 6, TMVFieldType::ftString).Width(12);
    FFieldList.AddField(QStringLiteral("Competencia"), {}, 0, 6, TMVFieldType::ftString).Width(11);
    FFieldList.AddField(QStringLiteral("Lote"), {}, 0, 0, TMVFieldType::ftInteger).Width(10);
    FFieldList.AddField(QStringLiteral("IsencaoOnusInclusao"), {}, 0, 1, TMVFieldType::ftString)
        .Width(19);
    FFieldList.AddField(QStringLiteral("IsencaoOnusAlteracao"), {}, 0, 1, TMVFieldType::ftString)
        .Width(20);
    // The width follows the 11 letters of the label, not the longer column name.
    FFieldList.AddField(QStringLiteral("IsencaoOnusVinculacao"), {}, 0, 1, TMVFieldType::ftString)
        .Label(QStringLiteral("IsencaoOnus"))
        .Width(11);
}
