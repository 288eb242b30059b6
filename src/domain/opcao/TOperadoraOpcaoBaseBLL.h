#pragma once

#include "TMVBaseBLL.h"
#include "TOperadoraOpcao.h"

using TOperadoraOpcaoBaseBLL = TMVBaseBLL<TOperadoraOpcao>;
