/*
 * Picks the folder for the engine's lock files, checks it and records the outcome once for the
 * whole process. Prepare() fills a single state under a mutex: the path, the reason for refusal
 * and a number derived from the folder's device and inode. Path(), Problem() and SpaceId() read
 * that state under the same mutex, and Check() turns a recorded problem into an exception. Before
 * Prepare() has run, the problem is empty and Check() passes.
 */
#include "TMVFWFBLockFolder.h"

#include "EMVException.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TState
{
    bool Prepared = false;
    QString Path;
    QString Problem;
    quint32 SpaceId = 0;
};

TState &State()
{
    static TState state;
    return state;
}

std::mutex &StateMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString Quoted(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

// Keeps the permission bits and drops the file type: 040755 gives "755", 041777 gives "1777" and
// 040007 is padded to "007".
QString Mode(mode_t mode)
{
    return QString::number(mode & 07777, 8).rightJustified(3, QLatin1Char('0'));
}

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString OwnerName(uid_t uid)
{
    if (const passwd *entry = ::getpwuid(uid); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QStringLiteral("uid %1").arg(uid);
}

// FNV-1a of the folder's device and inode.
quint32 Identity(const struct stat &info)
{
    quint32 hash = 2166136261u;
    const quint64 parts[] = {quint64(info.st_dev), quint64(info.st_ino)};
    for (quint64 part : parts)
        for (int i = 0; i < 8; ++i) {
            // Taking the bytes by shifting, lowest first, gives the same result whatever the
            // machine's byte order.
            hash ^= quint32((part >> (8 * i)) & 0xFF);
            hash *= 16777619u;
        }
    return hash;
}

} // namespace

QString TMVFWFBLockFolder::DefaultPath()
{
    return QDir::cleanPath(QDir::temp().absoluteFilePath(QStringLiteral("lumo-firebird-%1").arg(::geteuid())));
}

QString TMVFWFBLockFolder::Verify(const QString &folder, bool ownFolder)
{
    const QByteArray name = QFile::encodeName(folder);
    const QString prefix = QStringLiteral("A pasta de travas do banco de dados ") + Quoted(folder);
    // An existing folder is no error: it goes through the same tests as one just created.
    if (ownFolder && ::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("Não foi possível criar a pasta de travas do banco de dados %1: %2")
            .arg(Quoted(folder), SystemError(errno));
    struct stat info{};
    // lstat() describes a link itself; stat() would follow it and the link test below could never
    // succeed.
    if (::lstat(name.constData(), &info) != 0)
        return QStringLiteral("Não foi possível usar a pasta de travas do banco de dados %1: %2")
            .arg(Quoted(folder), SystemError(errno));
    if (S_ISLNK(info.st_mode))
        return prefix + QStringLiteral(" é um link simbólico e não pode ser usada com segurança. "
                                       "Peça ao administrador do sistema que a remova.");
    if (!S_ISDIR(info.st_mode))
        return Quoted(folder) + QStringLiteral(" não é uma pasta e não pode guardar as travas do banco de dados.");
    const uid_t self = ::geteuid();
    // Root's ownership is accepted only for a chosen folder; the folder per user must belong to
    // the effective user.
    if (info.st_uid != self && (ownFolder || info.st_uid != 0))
        return prefix + QStringLiteral(" pertence a outro usuário do sistema (%1) e não pode ser usada com "
                                       "segurança. Peça ao administrador do sistema que a remova.")
                            .arg(OwnerName(info.st_uid));
    if (ownFolder && (info.st_mode & 07777) != 0700)
        return prefix + QStringLiteral(" tem as permissões %1, mas deve ser acessível somente ao seu usuário "
                                       "(700). Corrija com: chmod 700 %2")
                            .arg(Mode(info.st_mode), Quoted(folder));
    // Matters for a chosen folder only, as the folder per user had to be 700 above: 770 passes,
    // 1777 is refused in spite of its sticky bit.
    if (info.st_mode & S_IWOTH)
        return prefix + QStringLiteral(" pode ser alterada por qualquer usuário do sistema (permissões %1) "
                                       "e não pode ser usada com segurança.")
                            .arg(Mode(info.st_mode));
    if (::access(name.constData(), R_OK | W_OK | X_OK) != 0)
        return QStringLiteral("Sem permissão de acesso à pasta de travas do banco de dados %1 (permissões %2).")
            .arg(Quoted(folder), Mode(info.st_mode));
    return QString();
}

void TMVFWFBLockFolder::Prepare()
{
    std::lock_guard lock(StateMutex());
    TState &state = State();
    if (state.Prepared)
        return;
    // Set before the checks, so a failure is final too: mending the folder helps only a newly
    // started process.
    state.Prepared = true;
    const QString chosen = qEnvironmentVariable(Variable).trimmed();
    const bool ownFolder = chosen.isEmpty();
    // A relative path is made absolute, so a later change of working directory cannot alter its
    // meaning.
    state.Path = ownFolder ? DefaultPath() : QDir::cleanPath(QDir(chosen).absolutePath());
    state.Problem = Verify(state.Path, ownFolder);
    if (!state.Problem.isEmpty()) {
        // The engine must not fall back on a folder of its own choosing
        // either: connections are refused while there is a problem.
        return;
    }
    struct stat info{};
    if (::stat(QFile::encodeName(state.Path).constData(), &info) == 0)
        state.SpaceId = Identity(info);
    qputenv(Variable, QFile::encodeName(state.Path));
}

QString TMVFWFBLockFolder::Path()
{
    std::lock_guard lock(StateMutex());
    return State().Path;
}

QString TMVFWFBLockFolder::Problem()
{
    std::lock_guard lock(StateMutex());
    return State().Problem;
}

quint32 TMVFWFBLockFolder::SpaceId()
{
    std::lock_guard lock(StateMutex());
    return State().SpaceId;
}

void TMVFWFBLockFolder::Check()
{
    // Problem() locks the mutex itself; it must not be held here as well, because std::mutex is
    // not recursive.
    const QString problem = Problem();
    if (!problem.isEmpty())
        throw EMVDatabaseError(problem);
}
