/*
 * Holds what the whole process shares: company and product texts, the user, and a list of named
 * variables. The constructor fills it from compiled-in texts and the operating system's user, then
 * from the executable's path and command line if a QCoreApplication exists. That object must
 * therefore be created before the first GetInstance(), or those last values stay unread. FLock
 * covers the variable list alone.
 */
#include "TMVApplication.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "MVString.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>

#include <pwd.h>
#include <unistd.h>

#ifndef LUMO_VERSION
// Lets the code compile when the build passes no version text.
#define LUMO_VERSION ""
#endif

TMVApplication &TMVApplication::GetInstance()
{
    // C++ builds a local static once, even when two threads make the first call together.
    static TMVApplication instance;
    return instance;
}

// FProductURL copies FCompanyURL, which works because members are initialised in the order the
// class declares them and FCompanyURL comes earlier.
TMVApplication::TMVApplication()
    : FCompanyName(QString::fromLatin1(DefaultCompanyName))
    , FCompanyURL(QString::fromLatin1(DefaultCompanyURL))
    , FProductURL(FCompanyURL)
    , FProductVersion(FormatProductVersion(QStringLiteral(LUMO_VERSION)))
    , FUserLogin(OperatingSystemUser())
{
    if (QCoreApplication::instance()) {
        const QFileInfo executable(QCoreApplication::applicationFilePath());
        // Only the last suffix is replaced: "/opt/app/tool.bin" gives "/opt/app/tool.chm".
        FHelpFile = executable.absolutePath() + QLatin1Char('/') + executable.completeBaseName()
            + QStringLiteral(".chm");
        FProductName = QCoreApplication::applicationName();
        // Runs after the initialisers, so a "/usuario" switch replaces the operating system's
        // user.
        GetLineParameters(QCoreApplication::arguments());
    }
    // Made before any database is opened (the application object comes
    // first in both front ends): accented paths work under any locale.
    MVEnvironment::EnsureUtf8FileNames();
}

// Takes no lock: callers already hold FLock, and locking this non-recursive mutex again would
// deadlock.
qsizetype TMVApplication::IndexOf(const QString &name) const
{
    for (qsizetype i = 0; i < FVariables.size(); ++i) {
        if (MVString::Trim(FVariables.at(i).varName)
                .compare(MVString::Trim(name), Qt::CaseInsensitive)
            == 0)
            return i;
    }
    return -1;
}

QVariant TMVApplication::GetVar(const QString &name) const
{
    QMutexLocker locker(&FLock);
    const qsizetype index = IndexOf(name);
    if (index < 0)
        throw EMVException(
            QStringLiteral("A variável de Aplicativo '") + name + QStringLiteral("' não existe."));
    return FVariables.at(index).value;
}

QString TMVApplication::GetVarText(const QString &name) const
{
    // No lock here either, since GetVar takes it.
    return GetVar(name).toString();
}

bool TMVApplication::HasVar(const QString &name) const
{
    QMutexLocker locker(&FLock);
    return IndexOf(name) >= 0;
}

void TMVApplication::SetVar(const QString &name, const QVariant &value)
{
    // Search and write share one lock, so two threads cannot both append the same name.
    QMutexLocker locker(&FLock);
    const qsizetype index = IndexOf(name);
    if (index < 0)
        FVariables.append(TVariable { name, value });
    else
        FVariables[index] = TVariable { name, value };
}

QList<TVariable> TMVApplication::Variables() const
{
    QMutexLocker locker(&FLock);
    // The caller gets a copy, which later SetVar calls do not change.
    return FVariables;
}

void TMVApplication::GetLineParameters(const QStringList &arguments)
{
    // Stops before the last entry, because a switch there has no value after it. When a switch is
    // repeated, the later one wins. The value is trimmed but keeps its letter case.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        const QString parameter = MVString::Trim(arguments.at(i)).toLower();
        const QString following = MVString::Trim(arguments.at(i + 1));
        if (parameter.contains(QLatin1String("/usuario")))
            FUserLogin = following;
        if (parameter.contains(QLatin1String("/senha")))
            FUserPassword = following;
    }
}

void TMVApplication::SetProductKey(const QString &value)
{
    FProductKey = value.toLower();
}

void TMVApplication::SetProductName(const QString &value)
{
    const QString company = QString::fromLatin1(DefaultCompanyName);
    if (MVString::Trim(value).startsWith(company, Qt::CaseInsensitive))
        FProductName = value;
    else
        FProductName = company + QLatin1Char(' ') + value;
}

void TMVApplication::SetHelpFile(const QString &value)
{
    FHelpFile = value;
}

void TMVApplication::SetCompanyURL(const QString &value)
{
    FCompanyURL = value;
    FProductURL = value;
}

QString TMVApplication::FormatProductVersion(const QString &compiledVersion)
{
    const QString zero = QStringLiteral("0.0.0.0");
    const QStringList parts = MVString::Trim(compiledVersion).split(QLatin1Char('.'));
    if (MVString::Empty(compiledVersion) || parts.size() > 4)
        return zero;
    QStringList numbers;
    for (const QString &part : parts) {
        bool ok = false;
        const uint number = part.toUInt(&ok);
        // Each part is a 16-bit word of the version, as in a version resource.
        if (!ok || number > 0xFFFF || !MVString::IsNumeric(part))
            return zero;
        numbers << QString::number(number);
    }
    while (numbers.size() < 4)
        numbers << QStringLiteral("0");
    return numbers.join(QLatin1Char('.'));
}

QString TMVApplication::OperatingSystemUser()
{
    // The account of the effective user id comes first; the environment is asked only when that
    // account has no entry or no name. The name is copied at once because getpwuid returns storage
    // that later calls may overwrite.
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    for (const char *variable : { "USER", "LOGNAME", "USERNAME" }) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}
