/*
 * Resolves the administrator's user name and password anew on each call, so a changed override or
 * environment variable takes effect at the next read.
 */
#include "TMVFWDBAdmin.h"

namespace {
QString &UserOverride()
{
    static QString value;
    return value;
}

QString &PasswordOverride()
{
    static QString value;
    return value;
}

QString FirstOf(const QString &given, const char *variable, const char *fallback)
{
    // Empty counts as unset at both steps: a variable that is defined but blank still yields the
    // fallback.
    if (!given.isEmpty())
        return given;
    const QString fromEnvironment = qEnvironmentVariable(variable);
    return fromEnvironment.isEmpty() ? QString::fromLatin1(fallback) : fromEnvironment;
}
} // namespace

QString TMVFWDBAdmin::UserName()
{
    return FirstOf(UserOverride(), "LUMO_DB_USER", DefaultUserName);
}

QString TMVFWDBAdmin::Password()
{
    return FirstOf(PasswordOverride(), "LUMO_DB_PASSWORD", DefaultPassword);
}

void TMVFWDBAdmin::SetUserName(const QString &value)
{
    UserOverride() = value;
}

void TMVFWDBAdmin::SetPassword(const QString &value)
{
    PasswordOverride() = value;
}
