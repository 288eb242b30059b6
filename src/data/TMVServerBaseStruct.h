#pragma once

#include <QString>

// Where a server is and who logs in to it.
struct TMVServerBaseStruct
{
    QString Host;
    quint32 Port = 0;
    QString Username;
    QString Password;
};
