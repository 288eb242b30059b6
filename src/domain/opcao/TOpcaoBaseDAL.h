#pragma once

#include "TMVBaseDAL.h"
#include "TOpcao.h"

using TOpcaoBaseDAL = TMVBaseDAL<TOpcao>;
