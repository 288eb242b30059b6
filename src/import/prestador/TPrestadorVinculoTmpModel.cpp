/*
 * Lists type and length for the columns of a staged link row. No field is marked required or
 * numeric; only the operator code carries an edit mask, the same one the staged provider uses.
 */
#include "TPrestadorVinculoTmpModel.h"

void TPrestadorVinculoTmpModel::DefineFields()
{
    using F = TMVFieldType;
    FFieldList.AddField(QStringLiteral("PrestadorTMPVinculoID"), {}, 0, 0, F::ftInteger);
    FFieldList.AddField(QStringLiteral("PrestadorTMPID"), {}, 0, 0, F::ftInteger);
    FFieldList.AddField(QStringLiteral("TipoPlanoID"), {}, 0, 4, F::ftString);
    FFieldList.AddField(QStringLiteral("CodigoPlano"), {}, 0, 20, F::ftString);
    FFieldList.AddField(QStringLiteral("OperadoraID"), {}, 0, 6, F::ftString)
        .EditMask(QStringLiteral("#####-#;0; "));
    FFieldList.AddField(QStringLiteral("PlanoID"), {}, 0, 0, F::ftInteger);
}
