#pragma once

#include <QString>

// Registers the schemas carried as Qt resources. The library is static, so
// nothing of it would be linked in unless called: the schema check calls it
// once before reading them (repeated calls do nothing).
void LumoInitXsdResources();

// Resource folder of the built-in schemas, as a URL libxml2 can resolve the
// schemas' includes against: "qrc:/xsd/".
inline QString LumoXsdResourceBase() { return QStringLiteral("qrc:/xsd/"); }
