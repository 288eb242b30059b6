/*
 * Describes the movement's fields to the model: name, type, text length, caption and display
 * width. DefineFields makes one entry per field through a local helper, and the length is separate
 * from the width: CNES holds 7 characters but is given a width of 20.
 */
#include "TMovimentoModel.h"

void TMovimentoModel::DefineFields()
{
    using F = TMVFieldType;
    // Numbers and dates pass length 0, as only texts are given one. Labels go through fromUtf8
    // because captions such as "Razão Social" are not plain ASCII.
    auto add = [this](const char *name, F type, quint32 length, const char *label, int width) {
        FFieldList.AddField(QString::fromUtf8(name), {}, 0, length, type).Label(QString::fromUtf8(label)).Width(width);
    };
    add("Movimento_ID", F::ftInteger, 0, "ID#", 10);
    add("OperadoraCompetencia_ID", F::ftInteger, 0, "Id_Operadora", 12);
    add("TipoMovimento_ID", F::ftString, 1, "Tipo Movimento", 14);
    add("Prestador_ID", F::ftInteger, 0, "Prestador ID", 12);
    add("NossoNumero", F::ftString, 17, "Número GRU", 17);
    add("IsencaoOnus", F::ftString, 1, "IsencaoOnus", 11);
    add("Efetivado", F::ftString, 1, "Efetivado", 9);
    add("Municipio_ID", F::ftInteger, 0, "Município", 13);
    add("CNES", F::ftString, 7, "CNES", 20);
    // Fits the 14 digits of a CNPJ without separators; the formatted text of 18 would not.
    add("CNPJCPF", F::ftString, 14, "CNPJ/CPF", 14);
    add("Classificacao_ID", F::ftString, 1, "Classificacao_ID", 16);
    add("DispServico_ID", F::ftString, 1, "DispServico_ID", 14);
    add("AlteraChaveAtual", F::ftString, 1, "AlteraChaveAtual", 16);
    add("DtContratualizacao", F::ftDate, 0, "DTContratualizacao", 18);
    add("DtInicioPrestServico", F::ftDate, 0, "DtInicioPrestServico", 20);
    add("DtUltimaAlteracao", F::ftDate, 0, "DtUltimaAlteracao", 17);
    add("RazaoSocial", F::ftString, 60, "Razão Social", 60);
    add("RegistroANSIntermediaria", F::ftString, 6, "RegistroANS", 11);
    add("RelacaoOperadora_ID", F::ftString, 1, "RelacaoOperadora_ID", 19);
    add("TipoContratualizacao_ID", F::ftString, 1, "TipoContratualizacao_ID", 23);
    add("UrgenciaEmergencia", F::ftString, 1, "UrgenciaEmergencia", 18);
    add("CNPJCPFAtual", F::ftString, 14, "CNPJ/CPF Atual", 14);
    add("CNESAtual", F::ftString, 7, "CNESAtual", 9);
    add("Municipio_IDAtual", F::ftInteger, 0, "Municipio_IDAtual", 17);
    // The protocol mask takes 1 + 5 + 6 + 6 + 4 + 1 = 23 characters without separators, within 25;
    // with its four separators it would be 27.
    add("Protocolo", F::ftString, 25, "Protocolo", 25);
}
