/*
 * Describes a link line of the import file in two parallel forms, the checks for each column and
 * the column names by position. Both give the same six names in the same order.
 */
#include "TPrestadorVinculoTmpBLL.h"

TMVFieldList TPrestadorVinculoTmpBLL::GetFieldListImportacao()
{
    TMVFieldList fields;
    fields.AddField(QStringLiteral("TipoRegistro"), {}, 0, 1, TMVFieldType::ftString);
    fields.AddField(QStringLiteral("cnpjcpf"), {}, 0, 15, TMVFieldType::ftString);
    fields.AddField(QStringLiteral("CNES"), {}, 0, 7, TMVFieldType::ftString);
    fields.AddField(QStringLiteral("MunicipioID"), {}, 0, 0, TMVFieldType::ftInteger);
    fields.AddField(QStringLiteral("TipoPlano"), {}, 0, 4, TMVFieldType::ftString);
    fields.AddField(QStringLiteral("CodigoPlano"), {}, 0, 20, TMVFieldType::ftString);
    return fields;
}

QStringList TPrestadorVinculoTmpBLL::GetLayoutImportacaoVinculo()
{
    // A name changed here must change in GetFieldListImportacao too, since the names tie a
    // position to its check.
    return { QStringLiteral("TipoRegistro"), QStringLiteral("cnpjcpf"), QStringLiteral("CNES"),
        QStringLiteral("MunicipioID"), QStringLiteral("TipoPlano"), QStringLiteral("CodigoPlano") };
}
