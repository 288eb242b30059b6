/*
 * Tells whether a municipality code is registered by running a parameterised select and testing
 * for a first row; validation is left to the base class.
 */
#include "TMunicipioBLL.h"

#include "MVData.h"

bool TMunicipioBLL::IsValid(const TMunicipio &model, bool isInserting)
{
    return TMunicipioBaseBLL::IsValid(model, isInserting);
}

bool TMunicipioBLL::Exists(int municipioId)
{
    auto query = MVData::CreateQuery(QStringLiteral("select * from Municipio where Municipio_ID = :PMunicipio_ID"));
    query->ParamByName(QStringLiteral("PMunicipio_ID"), municipioId);
    query->Open();
    return !query->Eof();
}
