/*
 * Copies a template database into a temporary folder and opens it through Qt's QIBASE driver under
 * a connection name of its own. The constructor keeps a fixed order: engine environment, copy,
 * forced-writes switch through the engine's C API, and the Qt connection last. The object stores
 * the connection's name rather than a QSqlDatabase, so Database(), Open() and Close() look it up
 * in Qt's list each time. Steps that fail throw through Fail().
 */
#include "TTestDatabase.h"

#include "LumoDbTemplates.h"
#include "TMVFWFBEngine.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlError>
#include <ibase.h>
#include <stdexcept>

namespace {

QAtomicInt GConnectionCounter;

[[noreturn]] void Fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QString FileName(TTestDatabase::TTemplate source)
{
    return source == TTestDatabase::TTemplate::Cnes ? QStringLiteral("MERIDOV-CNES.FDB")
                                                     : QStringLiteral("teste.rpsd");
}

} // namespace

TTestDatabase::TTestDatabase(TTemplate source, TConnect connect, TWrites writes)
{
    if (!FFolder.isValid())
        Fail(QStringLiteral("temporary folder: %1").arg(FFolder.errorString()));
    // The engine reads its configuration at the first attachment of the
    // process: tests run with the product's own (several processes may then
    // share a file, as a test that starts the command-line program needs).
    TMVFWFBEngine::ApplyEnvironment();
    FPath = FFolder.filePath(FileName(source));
    CopyTemplate(source, FPath);
    if (writes == TWrites::Unforced)
        SetForcedWrites(FPath, false);
    // fetchAndAddRelaxed returns the value before the addition, so the names run lumo-test-0,
    // lumo-test-1 and so on, also when threads make databases at the same time.
    FConnectionName = QStringLiteral("lumo-test-%1").arg(GConnectionCounter.fetchAndAddRelaxed(1));
    if (connect == TConnect::Yes)
        Open();
}

TTestDatabase::~TTestDatabase()
{
    Close();
}

QSqlDatabase TTestDatabase::Database() const
{
    // The false argument keeps the lookup from opening a closed connection.
    return QSqlDatabase::database(FConnectionName, false);
}

void TTestDatabase::Open()
{
    // After Close() the name is gone from Qt's list and is registered again with the same
    // settings. On a connection that is already open, both this step and db.open() are skipped.
    if (!QSqlDatabase::contains(FConnectionName)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FConnectionName);
        // A path without a host name: the engine runs inside this process.
        db.setDatabaseName(FPath);
        db.setUserName(UserName());
        db.setConnectOptions(ConnectOptions());
    }
    QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
    if (!db.isOpen() && !db.open())
        Fail(QStringLiteral("cannot open %1: %2").arg(FPath, db.lastError().text()));
}

void TTestDatabase::Close()
{
    if (!QSqlDatabase::contains(FConnectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
        db.close();
    }
    // The block above has ended the local handle: Qt warns that a connection is still in use when
    // it is removed while a QSqlDatabase on it is alive.
    QSqlDatabase::removeDatabase(FConnectionName);
}

static QString EngineMessage(const ISC_STATUS *status)
{
    QString message;
    char line[512];
    const ISC_STATUS *cursor = status;
    // Each call writes one message to line and moves cursor on to the next; zero means that none
    // is left.
    while (fb_interpret(line, sizeof line, &cursor) > 0)
        message += QString::fromLocal8Bit(line) + QLatin1Char(' ');
    return message.trimmed();
}

void TTestDatabase::SetForcedWrites(const QString &path, bool on)
{
    // The setting travels in the attachment's parameter block, as gfix
    // -write does it; Qt's driver has no option for it.
    const QByteArray user = UserName().toLatin1();
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    // An entry is a tag byte, a length byte and the value: SYSDBA goes in with length 6.
    dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(on ? 1 : 0));
    const QByteArray name = QFile::encodeName(path);
    ISC_STATUS_ARRAY status = {};
    isc_db_handle handle = 0;
    // A nonzero return is an error. The attachment itself carries the change, so it is detached at
    // once.
    if (isc_attach_database(status, 0, name.constData(), &handle, short(dpb.size()), dpb.constData()))
        Fail(QStringLiteral("cannot change forced writes of %1: %2").arg(path, EngineMessage(status)));
    isc_detach_database(status, &handle);
}

QString TTestDatabase::ResourcePath(TTemplate source)
{
    return source == TTemplate::Cnes ? LumoCnesTemplatePath() : LumoDbTemplatePath();
}

void TTestDatabase::CopyTemplate(TTemplate source, const QString &target)
{
    LumoInitDbTemplates();
    QFile resource(ResourcePath(source));
    if (!resource.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("template %1: %2").arg(resource.fileName(), resource.errorString()));
    const QByteArray bytes = resource.readAll();
    QFile file(target);
    // A short write counts as a failure too, so a cut copy is not taken for a database.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1: %2").arg(target, file.errorString()));
    file.close();
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                             | QFileDevice::WriteGroup))
        Fail(QStringLiteral("cannot make %1 writable").arg(target));
}
