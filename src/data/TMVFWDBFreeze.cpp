#include "TMVFWDBFreeze.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"

#include <QAtomicInt>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace {

QAtomicInt GFreezeCounter;

// The header page of the engine's on-disk structure 12 (Firebird 3), as far
// as the backup state goes: page type, page size, format version and the
// flags word whose two backup bits say normal (00), frozen (01) or merging
// (10). Native byte order, as the engine writes it.
constexpr qint64 HeaderBytes = 64;
constexpr int PageTypeOffset = 0;
constexpr unsigned char HeaderPageType = 1;
constexpr int PageSizeOffset = 16;
constexpr int VersionOffset = 18;
constexpr unsigned VersionMask = 0x7FFF;
constexpr unsigned Version12 = 12;
constexpr int FlagsOffset = 42;
constexpr unsigned BackupMask = 0x0C00;
constexpr unsigned BackupShift = 10;

unsigned Word(const char *data, int offset)
{
    return unsigned(static_cast<unsigned char>(data[offset]))
           | (unsigned(static_cast<unsigned char>(data[offset + 1])) << 8);
}

bool KnownHeader(const char *data, qint64 size)
{
    if (size < HeaderBytes || static_cast<unsigned char>(data[PageTypeOffset]) != HeaderPageType)
        return false;
    const unsigned pageSize = Word(data, PageSizeOffset);
    const bool powerOfTwo = pageSize >= 1024 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0;
    return powerOfTwo && (Word(data, VersionOffset) & VersionMask) == Version12;
}

QString Quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QString CannotFreeze(const QString &database, const QString &reason)
{
    return QStringLiteral("Não foi possível fazer uma cópia consistente do banco de dados %1 enquanto ele está em "
                          "uso.\r\n%2")
        .arg(Quoted(database), reason);
}

} // namespace

TMVFWDBFreeze::TMVFWDBFreeze(const QString &database)
    : FDatabase(database),
      FConnection(QStringLiteral("congelamento-%1").arg(GFreezeCounter.fetchAndAddRelaxed(1)))
{
    try {
        FLock = TMVFWDBFileLock::Backup(database);
    } catch (const EMVException &error) {
        throw EMVDatabaseError(CannotFreeze(database, error.message()));
    }
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    registry.AddConnection(FConnection, TQBFWAppDBConnector::Description(database));
    // Never cut short by a termination signal: a freeze must be ended.
    registry.SetInterruptible(FConnection, false);
    try {
        registry.Connect(FConnection);
        // Holding the backup lock, a frozen file can only be one a backup
        // left behind when it was killed: merge it back first.
        if (CurrentState() != 0)
            Run(QStringLiteral("ALTER DATABASE END BACKUP"));
        Run(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
        FFrozen = true;
    } catch (const EMVException &error) {
        registry.DeleteConnection(FConnection);
        throw EMVDatabaseError(CannotFreeze(database, error.message()));
    }
}

TMVFWDBFreeze::~TMVFWDBFreeze()
{
    try {
        End();
    } catch (const EMVException &) {
        // Left frozen: the next freeze of the file merges it.
    }
    TMVFWDBConnection::GetInstance().DeleteConnection(FConnection);
}

void TMVFWDBFreeze::End()
{
    if (!FFrozen)
        return;
    FFrozen = false;
    // Whatever the engine answers, the next freeze may come: it merges a
    // file left frozen.
    const TMVFWDBFileLock::THandle lock = std::exchange(FLock, nullptr);
    Run(QStringLiteral("ALTER DATABASE END BACKUP"));
}

void TMVFWDBFreeze::Run(const QString &sql)
{
    QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection(FConnection));
    if (!query.exec(sql))
        throw EMVDatabaseError(query.lastError().text());
}

int TMVFWDBFreeze::CurrentState()
{
    QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection(FConnection));
    if (!query.exec(QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE")) || !query.next())
        throw EMVDatabaseError(query.lastError().text());
    return query.value(0).toInt();
}

int TMVFWDBFreeze::BackupState(const char *data, qint64 size)
{
    if (!KnownHeader(data, size))
        return -1;
    return int((Word(data, FlagsOffset) & BackupMask) >> BackupShift);
}

void TMVFWDBFreeze::ClearBackupMark(char *data, qint64 size)
{
    if (BackupState(data, size) != 1)
        throw EMVDatabaseError(QStringLiteral("O início da cópia não é o cabeçalho de um banco de dados congelado "
                                              "para backup; a cópia não foi usada."));
    const unsigned flags = Word(data, FlagsOffset) & ~BackupMask;
    data[FlagsOffset] = char(flags & 0xFF);
    data[FlagsOffset + 1] = char((flags >> 8) & 0xFF);
}
