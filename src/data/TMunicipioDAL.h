#pragma once

#include "TMunicipioBaseDAL.h"
#include "TMunicipioParametro.h"

class TMunicipioDAL : public TMunicipioBaseDAL
{
public:
    using TMunicipioBaseDAL::TMunicipioBaseDAL;

    // Name and state abbreviation by IBGE code; "?"/"?" when the code is not
    // in the register or has no state (municipality 0).
    TMunicipioParametro GetMunicipio(int municipioId);
};
