/*
 * Registers the provider's fields in FFieldList with type, text length, label and display width.
 * The names and their order follow the Q_PROPERTY list of the class.
 */
#include "TPrestadorModel.h"

void TPrestadorModel::DefineFields()
{
    using F = TMVFieldType;
    // Texts have a helper of their own because they carry a length. It returns the field by
    // reference so that a call can go on with further settings, such as EditMask.
    auto text = [this](const char *name, quint32 length, const char *label, int width) -> TMVField & {
        return FFieldList.AddField(QString::fromUtf8(name), {}, 0, length, F::ftString)
            .Label(QString::fromUtf8(label))
            .Width(width);
    };
    // Integers and dates have no text length, hence the 0.
    auto other = [this](const char *name, F type, const char *label, int width) -> TMVField & {
        return FFieldList.AddField(QString::fromUtf8(name), {}, 0, 0, type).Label(QString::fromUtf8(label)).Width(width);
    };
    other("Prestador_ID", F::ftInteger, "Código", 60).PrimaryKey();
    text("Operadora_ID", 6, "OperadoraID", 11);
    text("Classificacao_ID", 1, "Classificação", 30);
    text("CNPJCPF", 15, "CNPJ/CPF", 80);
    text("CNES", 7, "CNES", 65);
    text("RazaoSocial", 60, "Razão Social", 200);
    text("RelacaoOperadora_ID", 1, "Relação Operadora", 150);
    other("Municipio_ID", F::ftInteger, "Município", 70);
    text("TipoContratualizacao_ID", 1, "Tipo Contratualização", 150);
    // The mask has six positions, the same as the declared length.
    text("RegistroANSIntermediaria", 6, "Registro ANS Operadora Intermediária", 80)
        .EditMask(QStringLiteral("999999;0; "));
    other("DtContratualizacao", F::ftDate, "Data Contratualização", 80);
    other("DtInicioPrestServico", F::ftDate, "Data Início Prestação Serviço", 80);
    text("DispServico_ID", 1, "Disponibilidade Serviço", 80);
    text("UrgenciaEmergencia", 1, "Urgência/Emergência", 80);
    other("DtUltimaAlteracao", F::ftDate, "DtUltimaAlteracao", 17);
}
