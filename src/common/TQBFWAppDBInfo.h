#pragma once

#include <QString>
#include <QStringList>

// The database and backup file extensions of a product. Registering a
// database file with the connection registry (AddConnection) needs the data
// layer: see TQBFWAppDBConnector in src/data.
struct TQBFWAppDBInfo {
    QString DBDefaultExtension;
    QString BKDefaultExtension;
    QStringList DBExtensionList;
    QStringList BKExtensionList;
};
