/*
 * Builds the connection description for a database path and registers it without connecting. The
 * path decides the form: a remote location takes host, port and server login, while a local file
 * takes the administrator credentials and no host. The three driver parameters are the same for
 * both.
 */
#include "TQBFWAppDBConnector.h"

#include "TMVFWDBAdmin.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBLocation.h"
#include "TMVFWDBServerLogin.h"
#include "TMVFWFBEngine.h"

#include <QFileInfo>

TMVDatabaseServerStruct TQBFWAppDBConnector::Description(const QString &databaseFile)
{
    TMVDatabaseServerStruct description;
    description.DatabaseProvider = TMVFWDataDriver::ddFirebird;
    const TMVFWDBLocation location = TMVFWDBLocation::Parse(databaseFile);
    if (location.IsRemote()) {
        // A server database: the server checks the login and owns the file.
        description.DatabaseName = location.Path();
        description.Host = location.Host();
        // The cast follows the type of the structure's Port field, whatever integer type that is.
        description.Port = static_cast<decltype(description.Port)>(location.Port());
        description.Username = TMVFWDBServerLogin::UserName();
        description.Password = TMVFWDBServerLogin::Password();
    } else {
        // Made absolute so that the connection does not depend on the working directory; an empty
        // path stays empty.
        description.DatabaseName = databaseFile.isEmpty() ? QString() : QFileInfo(databaseFile).absoluteFilePath();
        description.Host.clear();
        description.Port = 0;
        description.Username = TMVFWDBAdmin::UserName();
        description.Password = TMVFWDBAdmin::Password();
    }
    description.Param.insert(QStringLiteral("InterBase.CharLength"), QStringLiteral("0"));
    description.Param.insert(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    description.Param.insert(QStringLiteral("USEUnicode"), QStringLiteral("True"));
    // No client-library entry: the Qt driver is linked to the system's
    // fbclient, which reads the engine folder named by FIREBIRD.
    return description;
}

void TQBFWAppDBConnector::AddConnection(TMVFWDBConnection &registry, const QString &databaseFile)
{
    // Runs first, so an exception about the engine folder leaves the registry as it was.
    TMVFWFBEngine::CheckFolder();
    registry.AddConnection(Description(databaseFile));
}

void TQBFWAppDBConnector::AddConnection(const QString &databaseFile)
{
    AddConnection(TMVFWDBConnection::GetInstance(), databaseFile);
}
