#pragma once

#include <QString>

// The database kinds the connection description knows. This product uses
// ddFirebird only; the others keep their provider names for completeness.
enum class TMVFWDataDriver { ddAccess, ddPostgreSQL, ddMSSQL, ddFirebird, ddMySQL, ddOracle, ddDB2, ddSQLite };

// Provider name of a driver ("InterBase" for Firebird) and the Qt SQL driver
// that serves it here (empty when none does).
class TMVFWDataDriverInfo
{
public:
    static QString ProviderName(TMVFWDataDriver driver);
    static QString QtDriverName(TMVFWDataDriver driver);
};
