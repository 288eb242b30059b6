#pragma once

#include "TMVBaseBLL.h"
#include "TOpcao.h"

using TOpcaoBaseBLL = TMVBaseBLL<TOpcao>;
