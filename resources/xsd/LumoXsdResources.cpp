#include "LumoXsdResources.h"

#include <QtGlobal>
#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitResources()
{
    Q_INIT_RESOURCE(lumo_xsd);
}

void LumoInitXsdResources()
{
    static std::once_flag once;
    std::call_once(once, InitResources);
}
