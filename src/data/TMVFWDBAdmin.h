#pragma once

#include <QString>

// The engine administrator's user name and password used to attach database
// files and to run gbak/gfix. They are settings, not literals spread in the
// code: SetUserName/SetPassword (for instance from the settings file), else
// the environment variables LUMO_DB_USER / LUMO_DB_PASSWORD, else the
// defaults "SYSDBA" / "dovetails". The embedded engine does not check the
// password; it is still never logged, shown or written to a command line.
class TMVFWDBAdmin
{
public:
    static QString UserName();
    static QString Password();
    static void SetUserName(const QString &value); // empty text restores the default
    static void SetPassword(const QString &value);

    static constexpr const char *DefaultUserName = "SYSDBA";
    static constexpr const char *DefaultPassword = "dovetails";
};
