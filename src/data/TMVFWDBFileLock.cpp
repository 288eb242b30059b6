#include "TMVFWDBFileLock.h"

#include "EMVException.h"
#include "TMVFWFBLockFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Far beyond any database file; below the largest offset a lock may name.
constexpr off_t OpenByte = off_t(1) << 62;
constexpr off_t BackupByte = OpenByte + 1;
// One byte per lock space (the identity of the lock folder), and one per
// user, which only serves to name who holds the file.
constexpr off_t SpaceBase = off_t(1) << 61;
constexpr off_t SpaceLength = off_t(1) << 32;
constexpr off_t UserBase = SpaceBase + SpaceLength;
constexpr off_t UserLength = off_t(1) << 32;

enum class TKind { Shared, Exclusive, Backup };

using TKey = std::pair<dev_t, ino_t>;

struct TEntry
{
    int Fd = -1;
    bool Writable = false;
    // The file system refuses these locks: nothing is enforced.
    bool Unsupported = false;
    int Shared = 0;
    int Exclusive = 0;
    int Backup = 0;
    QString Path;
};

std::mutex &Mutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<TKey, TEntry> &Entries()
{
    static std::map<TKey, TEntry> entries;
    return entries;
}

QString Quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QString UserName(uid_t uid)
{
    if (const passwd *entry = ::getpwuid(uid); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QStringLiteral("uid %1").arg(uid);
}

off_t SpaceSlot()
{
    return SpaceBase + off_t(TMVFWFBLockFolder::SpaceId());
}

off_t UserSlot()
{
    return UserBase + off_t(::geteuid());
}

bool NoLocksHere(int error)
{
    return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EOVERFLOW;
}

// 0 when set, else errno.
int SetLock(int fd, short type, off_t start)
{
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

// The start of a lock of another open description that conflicts with a
// write lock on [start, start + length); -1 when there is none.
off_t ConflictIn(int fd, off_t start, off_t length)
{
    if (length <= 0)
        return -1;
    struct flock probe{};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type == F_UNLCK)
        return -1;
    return probe.l_start;
}

// Some other process holds the file from another lock space: named by the
// first user other than this one found on the file (a holder that shares
// this process's lock space may be named instead when there are several).
QString OtherSpaceMessage(int fd, const QString &path)
{
    const off_t own = UserSlot();
    off_t other = ConflictIn(fd, UserBase, own - UserBase);
    if (other < 0)
        other = ConflictIn(fd, own + 1, UserBase + UserLength - own - 1);
    const uid_t owner = other < 0 ? ::geteuid() : uid_t(other - UserBase);
    if (owner == ::geteuid())
        return QStringLiteral("O banco de dados %1 está aberto em outro processo do seu usuário que usa outra pasta "
                              "de travas do banco de dados (variável FIREBIRD_LOCK ou pasta temporária diferente). "
                              "Os dois processos não podem usar o arquivo ao mesmo tempo: feche-o no outro processo "
                              "e tente novamente.")
            .arg(Quoted(path));
    return QStringLiteral("O banco de dados %1 está aberto por um processo do usuário %2 do sistema. Dois usuários do "
                          "sistema não podem usar o mesmo arquivo ao mesmo tempo: feche-o no outro usuário e tente "
                          "novamente.")
        .arg(Quoted(path), UserName(owner));
}

QString ExclusiveElsewhereMessage(const QString &path)
{
    return QStringLiteral("O banco de dados %1 está em uso exclusivo por outro processo (restauração, compactação ou "
                          "reparação em andamento). Aguarde o término e tente novamente.")
        .arg(Quoted(path));
}

QString BackupElsewhereMessage(const QString &path)
{
    return QStringLiteral("Já existe um backup do banco de dados %1 em andamento. Aguarde o término e tente "
                          "novamente.")
        .arg(Quoted(path));
}

void Unlock(int fd, off_t start)
{
    SetLock(fd, F_UNLCK, start);
}

// Takes the locks of one more holder of the kind on the entry; raises when
// another process stands in the way. The counts change only on success.
void Take(TEntry &entry, TKind kind, const QString &operacao)
{
    if (entry.Unsupported) {
        // Counted all the same, so that releases balance.
    } else if (kind == TKind::Shared) {
        if (entry.Shared == 0 && entry.Exclusive == 0) {
            const int error = SetLock(entry.Fd, F_RDLCK, OpenByte);
            if (NoLocksHere(error)) {
                entry.Unsupported = true;
            } else if (error != 0) {
                throw EMVDatabaseError(ExclusiveElsewhereMessage(entry.Path));
            } else {
                const off_t slot = SpaceSlot();
                SetLock(entry.Fd, F_RDLCK, slot);
                SetLock(entry.Fd, F_RDLCK, UserSlot());
                const bool otherSpace = ConflictIn(entry.Fd, SpaceBase, slot - SpaceBase) >= 0
                                        || ConflictIn(entry.Fd, slot + 1, SpaceBase + SpaceLength - slot - 1) >= 0;
                if (otherSpace) {
                    const QString message = OtherSpaceMessage(entry.Fd, entry.Path);
                    Unlock(entry.Fd, UserSlot());
                    Unlock(entry.Fd, slot);
                    Unlock(entry.Fd, OpenByte);
                    throw EMVDatabaseError(message);
                }
            }
        }
    } else if (kind == TKind::Exclusive) {
        if (entry.Exclusive == 0) {
            if (!entry.Writable)
                throw EMVDatabaseError(QStringLiteral("Não é possível %1: sem permissão de gravação no banco de "
                                                      "dados %2.")
                                           .arg(operacao, Quoted(entry.Path)));
            // Converts this process's shared lock, if any; fails while
            // another open description holds the byte.
            const int error = SetLock(entry.Fd, F_WRLCK, OpenByte);
            if (NoLocksHere(error))
                entry.Unsupported = true;
            else if (error != 0)
                throw EMVDatabaseError(TMVFWDBFileLock::EmUsoMessage(entry.Path, operacao));
        }
    } else {
        if (entry.Backup > 0)
            throw EMVDatabaseError(BackupElsewhereMessage(entry.Path));
        const int error = entry.Writable ? SetLock(entry.Fd, F_WRLCK, BackupByte) : 0;
        if (NoLocksHere(error))
            entry.Unsupported = true;
        else if (error != 0)
            throw EMVDatabaseError(BackupElsewhereMessage(entry.Path));
    }
    switch (kind) {
    case TKind::Shared:
        ++entry.Shared;
        break;
    case TKind::Exclusive:
        ++entry.Exclusive;
        break;
    case TKind::Backup:
        ++entry.Backup;
        break;
    }
}

// Gives back one holder's locks; the entry's descriptor closes with the last.
void Give(const TKey &key, TKind kind)
{
    std::lock_guard guard(Mutex());
    auto found = Entries().find(key);
    if (found == Entries().end())
        return;
    TEntry &entry = found->second;
    switch (kind) {
    case TKind::Shared:
        --entry.Shared;
        break;
    case TKind::Exclusive:
        --entry.Exclusive;
        if (entry.Exclusive == 0 && entry.Shared > 0 && !entry.Unsupported)
            SetLock(entry.Fd, F_RDLCK, OpenByte); // a write lock turns into a read lock without waiting
        break;
    case TKind::Backup:
        --entry.Backup;
        if (entry.Backup == 0 && !entry.Unsupported)
            Unlock(entry.Fd, BackupByte);
        break;
    }
    if (entry.Shared == 0 && entry.Exclusive == 0 && entry.Backup == 0) {
        ::close(entry.Fd); // lets go of every lock of the description
        Entries().erase(found);
    }
}

bool SameFile(const QString &path, const TKey &key)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && info.st_dev == key.first
           && info.st_ino == key.second;
}

} // namespace

class TMVFWDBFileLock::THold
{
public:
    THold(TKey key, TKind kind) : FKey(key), FKind(kind) {}
    ~THold() { Give(FKey, FKind); }
    THold(const THold &) = delete;
    THold &operator=(const THold &) = delete;

private:
    TKey FKey;
    TKind FKind;
};

namespace {

TMVFWDBFileLock::THandle Acquire(const QString &file, TKind kind, const QString &operacao)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    const QByteArray name = QFile::encodeName(path);
    // A file replaced between the open and the lock is tried again under its
    // new identity.
    for (int attempt = 0; attempt < 5; ++attempt) {
        bool writable = true;
        int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            writable = false;
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        }
        if (fd < 0)
            return {}; // nothing to lock; the engine reports a missing file itself
        struct stat info{};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return {};
        }
        const TKey key{info.st_dev, info.st_ino};
        std::unique_lock guard(Mutex());
        auto [found, added] = Entries().try_emplace(key);
        TEntry &entry = found->second;
        if (added) {
            entry.Fd = fd;
            entry.Writable = writable;
            entry.Path = path;
        } else {
            ::close(fd);
        }
        try {
            Take(entry, kind, operacao);
        } catch (...) {
            if (added) {
                ::close(entry.Fd);
                Entries().erase(found);
            }
            throw;
        }
        guard.unlock();
        auto hold = std::make_shared<TMVFWDBFileLock::THold>(key, kind);
        if (SameFile(path, key))
            return hold;
    }
    return {};
}

} // namespace

TMVFWDBFileLock::THandle TMVFWDBFileLock::Shared(const QString &file)
{
    return Acquire(file, TKind::Shared, QString());
}

TMVFWDBFileLock::THandle TMVFWDBFileLock::Exclusive(const QString &file, const QString &operacao)
{
    return Acquire(file, TKind::Exclusive, operacao);
}

TMVFWDBFileLock::THandle TMVFWDBFileLock::Backup(const QString &file)
{
    return Acquire(file, TKind::Backup, QString());
}

QString TMVFWDBFileLock::EmUsoMessage(const QString &file, const QString &operacao)
{
    return QStringLiteral("Não é possível %1: o banco de dados %2 está aberto em outro processo (outra janela do "
                          "LUMO ou o lumo-cli). Feche-o nos outros programas e tente novamente.")
        .arg(operacao, Quoted(QFileInfo(file).absoluteFilePath()));
}
