#pragma once

#include "TMVBaseDAL.h"
#include "TPrestador.h"

using TPrestadorBaseDAL = TMVBaseDAL<TPrestador>;
