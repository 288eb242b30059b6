#pragma once

#include "TMVDatabaseServerStruct.h"

#include <QString>

class TMVFWDBConnection;

// The connection side of the product description (TQBFWAppDBInfo.AddConnection):
// registers a database file with the connection registry under the default
// name, after checking the engine folder. Kept in the data layer so that the
// product description in lumo_common needs no SQL.
class TQBFWAppDBConnector
{
public:
    // Raises EMVDatabaseError "Não foi possível localizar a pasta de
    // configuração do banco de dados." ... before configuring anything when
    // the engine folder is missing. Does not connect.
    static void AddConnection(TMVFWDBConnection &registry, const QString &databaseFile);
    static void AddConnection(const QString &databaseFile); // on the process registry

    // The description this product uses for a database file: Firebird,
    // embedded (no host, port 0), the administrator credentials, UTF-8 text.
    // A server database (TMVFWDBLocation) gets its host, port and path on the
    // server and the server login (TMVFWDBServerLogin) instead.
    static TMVDatabaseServerStruct Description(const QString &databaseFile);
};
