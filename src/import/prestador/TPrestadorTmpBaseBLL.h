#pragma once

#include "TMVBaseBLL.h"
#include "TPrestadorTmpModel.h"

// Generated rules of the staged provider (required fields and lengths). The
// import judges staged rows by the provider rules instead (TPrestadorTmpBLL).
class TPrestadorTmpBaseBLL : public TMVBaseBLL<TPrestadorTmpModel>
{
};
