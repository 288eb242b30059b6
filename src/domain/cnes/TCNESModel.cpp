/*
 * Describes the columns of the CNES table to the entity layer, each with its type, its text width
 * and the label shown to the user.
 */
#include "TCNESModel.h"

void TCNESModel::DefineFields()
{
    using F = TMVFieldType;
    // A "|" in a label breaks the grid header in two lines.
    auto add = [this](const char *name, F type, quint32 length, const char *label) {
        FFieldList.AddField(QString::fromUtf8(name), {}, 0, length, type).Label(QString::fromUtf8(label));
    };
    // Integers and dates pass a length of 0. The widths of CNES (7) and CNPJ (15) are also the
    // limits TCNESDAL checks before binding, so they change together.
    add("CNES", F::ftString, 7, "CNES");
    add("RazaoSocial", F::ftString, 60, "Razão Social");
    add("NomeFantasia", F::ftString, 60, "Nome Fantasia");
    add("CNPJ", F::ftString, 15, "CNPJ/CPF");
    add("Municipio_ID", F::ftInteger, 0, "Município|IBGE");
    add("UF", F::ftString, 2, "UF");
    add("DtInclusao", F::ftDate, 0, "Data Inclusão");
    add("Urgencia24H", F::ftString, 1, "Urgencia24H");
    add("Inclusao_Manual", F::ftString, 1, "Inclusão|Manual");
}
