#pragma once

#include <QString>

// One mail address; only Address and DisplayName are used.
struct TMVMailAddress
{
    QString Address;
    QString DisplayName;
    QString Host;
    QString User;
};
