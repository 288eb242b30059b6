/*
 * Supplies the user name and password for server connections, taking environment variables before
 * the values kept in process-wide statics. The password is stored as given and turned clear on
 * each Password() call, so a reader installed later also serves a value set earlier.
 */
#include "TMVFWDBServerLogin.h"

namespace {
QString &UserSetting()
{
    static QString value;
    return value;
}

QString &StoredPasswordSetting()
{
    static QString value;
    return value;
}

TMVFWDBServerLogin::TUnprotect &Unprotect()
{
    static TMVFWDBServerLogin::TUnprotect unprotect;
    return unprotect;
}
} // namespace

QString TMVFWDBServerLogin::UserName()
{
    const QString fromEnvironment = qEnvironmentVariable(UserVariable).trimmed();
    // A blank variable counts as unset here, unlike the password's.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return UserSetting().isEmpty() ? QString::fromLatin1(DefaultUserName) : UserSetting();
}

QString TMVFWDBServerLogin::Password()
{
    // A variable set to nothing still wins and gives an empty password.
    if (qEnvironmentVariableIsSet(PasswordVariable))
        return qEnvironmentVariable(PasswordVariable);
    const QString &stored = StoredPasswordSetting();
    if (stored.isEmpty())
        return QString();
    if (Unprotect())
        return Unprotect()(stored);
    // Never hand a protected text to the server as if it were the password.
    return stored.startsWith(QLatin1String("ENC1:")) ? QString() : stored;
}

void TMVFWDBServerLogin::SetUserName(const QString &value)
{
    UserSetting() = value.trimmed();
}

void TMVFWDBServerLogin::SetStoredPassword(const QString &stored)
{
    StoredPasswordSetting() = stored;
}

QString TMVFWDBServerLogin::ConfiguredUserName()
{
    return UserSetting();
}

QString TMVFWDBServerLogin::StoredPassword()
{
    return StoredPasswordSetting();
}

void TMVFWDBServerLogin::SetUnprotect(TUnprotect unprotect)
{
    Unprotect() = std::move(unprotect);
}
