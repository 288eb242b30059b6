/*
 * Sets up the checks for one staged provider row: the type, maximum length and rules of each
 * column, added one by one to the inherited field list. Two local helpers keep the entries short,
 * one for texts with a length and one for integers and dates.
 */
#include "TPrestadorTmpModel.h"

void TPrestadorTmpModel::DefineFields()
{
    using F = TMVFieldType;
    auto text = [this](const char *name, quint32 length) -> TMVField & {
        return FFieldList.AddField(QString::fromLatin1(name), {}, 0, length, F::ftString);
    };
    auto other = [this](const char *name, F type) -> TMVField & {
        return FFieldList.AddField(QString::fromLatin1(name), {}, 0, 0, type);
    };
    text("OperadoraID", 6).Numeric().Required().EditMask(QStringLiteral("#####-#;0; "));
    other("PrestadorTMPID", F::ftInteger).Required();
    // CNES, CNPJCPF and RegistroANSIntermediaria are the fields without Required, so a provider
    // may leave them blank.
    text("CNES", 7).Numeric();
    text("CNPJCPF", 14).Numeric();
    other("MunicipioID", F::ftInteger).Required();
    // The one text flagged for truncation: a name over 60 characters is cut.
    text("RazaoSocial", 60).Required().TruncateIfExceedLength = true;
    text("ClassificacaoID", 1).Required();
    text("RelacaoOperadoraID", 1).Required();
    text("TipoContratualizacaoID", 1).Required();
    text("RegistroANSIntermediaria", 6).Numeric();
    other("DTContratualizacao", F::ftDate).Required();
    other("DTInicioPrestServico", F::ftDate).Required();
    text("DispServicoID", 1).Required();
    text("UrgenciaEmergencia", 1).Required();
    other("DTUltimaAlteracao", F::ftDate).Required();
}
