/*
 * Registers the operator's three fields with the sizes and required marks that the generated rules
 * read. All are text, the key included, so a Registro ANS such as 001234 keeps its leading zeros.
 */
#include "TOperadoraModel.h"

void TOperadoraModel::DefineFields()
{
    FFieldList.AddField(QStringLiteral("Operadora_ID"), {}, 0, 6, TMVFieldType::ftString)
        .Label(QStringLiteral("Código"))
        .Width(6)
        .EditMask(QStringLiteral("#####-#;0; "))
        .Required();
    FFieldList.AddField(QStringLiteral("CNPJ"), {}, 0, 15, TMVFieldType::ftString)
        .Label(QStringLiteral("CNPJ"))
        .Width(15)
        .EditMask(QStringLiteral("##.###.###/####-##;0; "))
        .Required();
    FFieldList.AddField(QStringLiteral("Nome"), {}, 0, 60, TMVFieldType::ftString)
        .Label(QStringLiteral("Nome"))
        .Width(200)
        .Required();
}
