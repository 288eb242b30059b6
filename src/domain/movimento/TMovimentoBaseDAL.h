#pragma once

#include "TMVBaseDAL.h"
#include "Tmovimento.h"

using TMovimentoBaseDAL = TMVBaseDAL<Tmovimento>;
