#pragma once

#include <QString>

#include <functional>

// The user name and password this program gives a Firebird server when the
// working file is a server database (TMVFWDBLocation). They are settings:
// lumo.ini [Database] ServerUser and ServerPassword, the password kept in its
// protected form (the secret store's "ENC1:" text) and made clear only when a
// connection is described. The environment variables LUMO_SERVER_USER and
// LUMO_SERVER_PASSWORD, when set, take precedence (how lumo-cli is given a
// password without the settings file; never a command-line argument).
//
// The clear password is never logged, shown or written anywhere.
class TMVFWDBServerLogin
{
public:
    static constexpr const char *UserVariable = "LUMO_SERVER_USER";
    static constexpr const char *PasswordVariable = "LUMO_SERVER_PASSWORD";
    static constexpr const char *DefaultUserName = "SYSDBA";

    static QString UserName();
    static QString Password();

    // The values of the settings file (ServerUser, ServerPassword as stored).
    static void SetUserName(const QString &value);
    static void SetStoredPassword(const QString &stored);
    static QString ConfiguredUserName(); // the setting alone, empty when none
    static QString StoredPassword();

    // Turns a stored password into the clear one. The data layer does not
    // hold the key; the programs install the secret store's reader at start.
    // Without one, a stored value that is protected gives no password.
    using TUnprotect = std::function<QString(const QString &)>;
    static void SetUnprotect(TUnprotect unprotect);
};
