#pragma once

#include "TMVFWDataDriver.h"
#include "TMVServerBaseStruct.h"

#include <QMap>
#include <QString>

// Everything needed to configure one database connection. Param holds the
// provider-specific options ("USEUnicode", "SQLDialect", ...); the registry
// translates the ones the Qt driver understands (see TMVFWDBConnection).
struct TMVDatabaseServerStruct : TMVServerBaseStruct
{
    TMVFWDataDriver DatabaseProvider = TMVFWDataDriver::ddFirebird;
    QString DatabaseName;
    QMap<QString, QString> Param;
};
