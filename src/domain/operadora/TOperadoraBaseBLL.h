#pragma once

#include "TMVBaseBLL.h"
#include "TOperadora.h"

// The generated rules over the operator's field list (each field required and
// limited to its size); the operator has no defaults.
using TOperadoraBaseBLL = TMVBaseBLL<TOperadora>;
