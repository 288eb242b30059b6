#pragma once

#include "TMVBaseDAL.h"
#include "TMunicipio.h"

using TMunicipioBaseDAL = TMVBaseDAL<TMunicipio>;
