/*
 * Maps a database kind to two names through two independent switches: the provider name and the Qt
 * SQL driver name. Both are plain lookups with no shared state.
 */
#include "TMVFWDataDriver.h"

QString TMVFWDataDriverInfo::ProviderName(TMVFWDataDriver driver)
{
    switch (driver) {
    case TMVFWDataDriver::ddAccess: return QStringLiteral("Access");
    case TMVFWDataDriver::ddPostgreSQL: return QStringLiteral("PostgreSQL");
    case TMVFWDataDriver::ddMSSQL: return QStringLiteral("SQL Server");
    case TMVFWDataDriver::ddFirebird: return QStringLiteral("InterBase");
    case TMVFWDataDriver::ddMySQL: return QStringLiteral("MySQL");
    case TMVFWDataDriver::ddOracle: return QStringLiteral("Oracle");
    case TMVFWDataDriver::ddDB2: return QStringLiteral("DB2");
    case TMVFWDataDriver::ddSQLite: return QStringLiteral("SQLite");
    }
    // Reached only by a value outside the enumerators, which gives a null string.
    return {};
}

QString TMVFWDataDriverInfo::QtDriverName(TMVFWDataDriver driver)
{
    switch (driver) {
    case TMVFWDataDriver::ddFirebird: return QStringLiteral("QIBASE");
    case TMVFWDataDriver::ddPostgreSQL: return QStringLiteral("QPSQL");
    case TMVFWDataDriver::ddSQLite: return QStringLiteral("QSQLITE");
    case TMVFWDataDriver::ddMySQL: return QStringLiteral("QMYSQL");
    // Access, SQL Server, Oracle and DB2 end here, so they have a provider name but no Qt driver.
    default: return {};
    }
}
