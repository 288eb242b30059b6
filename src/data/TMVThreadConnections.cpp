/*
 * Gives the calling thread its own clones of registered database connections, since a Qt
 * connection may be used only by the thread that made it. The constructor clones, opens and stores
 * them in a map held per thread; QtName and StatementCache look only in that map. Close, also
 * called by the destructor, takes them down and must run in the same thread to find them.
 */
#include "TMVThreadConnections.h"

#include "EMVException.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBInterrupt.h"
#include "TMVStatementCache.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>

#include <atomic>
#include <map>
#include <memory>

namespace {

// Each copy has its own statements, because a prepared statement works only on the connection it
// was prepared on.
struct TCopia {
    QString QtName;
    std::unique_ptr<TMVStatementCache> Statements = std::make_unique<TMVStatementCache>();
};

// The copies of the calling thread, by registry key.
std::map<QString, TCopia> *&Copias()
{
    // Returned by reference so callers can set it; null means this thread has no copies. The map
    // is owned through this pointer until Close takes it back.
    thread_local std::map<QString, TCopia> *copias = nullptr;
    return copias;
}

// Marks the names of copies, so InterromperOperacoes can pick them out.
const QString MarcaDeCopia = QStringLiteral("@thread-");

QString NomeDaCopia(const QString &key)
{
    // A thread id may be used again after its thread ends, so the counter keeps names unique: the
    // third copy, in thread 1a2b, ends in "@thread-1a2b-3".
    static std::atomic<int> sequencia{0};
    return TMVFWDBConnection::QtConnectionName(key) + MarcaDeCopia
           + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16) + QLatin1Char('-')
           + QString::number(++sequencia);
}

} // namespace

TMVThreadConnections::TMVThreadConnections(const QStringList &names)
{
    if (Copias())
        throw EMVDatabaseError(QStringLiteral("Esta tarefa já tem as suas conexões de banco de dados."));
    auto copias = std::make_unique<std::map<QString, TCopia>>();
    try {
        for (const QString &name : names) {
            const QString key = name.trimmed().toLower();
            const QString origem = TMVFWDBConnection::QtConnectionName(key);
            // A name without a registered connection is skipped, and QtName later gives an empty
            // string for it.
            if (!TMVFWDBConnection::GetInstance().HasConnection(key) || !QSqlDatabase::contains(origem))
                continue;
            TCopia copia;
            copia.QtName = NomeDaCopia(key);
            QSqlDatabase db = QSqlDatabase::cloneDatabase(origem, copia.QtName);
            if (!db.open()) {
                const QString message = db.lastError().text();
                // Qt wants no handle left on a connection when it is removed, so db is let go
                // first.
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(copia.QtName);
                throw EMVDatabaseError(message.isEmpty() ? QStringLiteral("Falha ao conectar ao banco de dados.")
                                                         : message);
            }
            // A signal, or the window's "Cancelar", may stop its statement.
            TMVFWDBInterrupt::Add(db);
            copias->emplace(key, std::move(copia));
        }
    } catch (...) {
        // Close works on the thread's map, so the copies opened so far are handed over before it
        // can undo them.
        Copias() = copias.release();
        Close();
        throw;
    }
    Copias() = copias.release();
}

TMVThreadConnections::~TMVThreadConnections()
{
    Close();
}

void TMVThreadConnections::Close()
{
    std::unique_ptr<std::map<QString, TCopia>> copias(Copias());
    // Cleared first, so a second Close finds nothing to do.
    Copias() = nullptr;
    if (!copias)
        return;
    for (auto &[key, copia] : *copias) {
        // Prepared statements hold the attachment; they go first.
        copia.Statements->Clear();
        {
            // The false keeps Qt from opening a closed connection here. The inner block ends this
            // handle before removeDatabase.
            QSqlDatabase db = QSqlDatabase::database(copia.QtName, false);
            TMVFWDBInterrupt::Remove(db);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(copia.QtName);
    }
}

int TMVThreadConnections::InterromperOperacoes()
{
    // The search goes by name and not by thread, so it reaches the copies of other threads as
    // well.
    return TMVFWDBInterrupt::Cancel([](const QString &nome) { return nome.contains(MarcaDeCopia); });
}

QString TMVThreadConnections::QtName(const QString &key)
{
    const auto *copias = Copias();
    if (!copias)
        return QString();
    // Keys were stored trimmed and in lower case, and this lookup is exact.
    const auto found = copias->find(key);
    return found == copias->end() ? QString() : found->second.QtName;
}

// Searches by Qt connection name rather than by key. The pointer is good until Close; null means
// the name is not a copy of this thread.
TMVStatementCache *TMVThreadConnections::StatementCache(const QString &qtName)
{
    auto *copias = Copias();
    if (!copias)
        return nullptr;
    for (auto &[key, copia] : *copias) {
        if (copia.QtName == qtName)
            return copia.Statements.get();
    }
    return nullptr;
}
