#pragma once

#include <QString>
#include <QStringList>

class TMVStatementCache;

// Copies of registry connections for the calling thread, while an object of
// this class lives there. A QSqlDatabase may only be used by the thread
// that opened it, so long work run off the user-interface thread (an
// import, the validation, the CNES update) opens here its own attachment to
// the same files: while it lives, TMVFWDBConnection::GetConnection(name)
// and StatementCacheOf() called on this thread answer with the copy, so the
// engines and data classes need no change. The copies are closed and
// removed when the object goes (also after an exception).
//
//     // on the worker thread
//     TMVThreadConnections conexoes({"default", "cnes"});
//     engine.Run(); // every query of the engine uses this thread's copies
//
// Only connections registered and open on their own thread are copied; one
// object per thread at a time. Raises EMVDatabaseError when a copy cannot
// be opened.
class TMVThreadConnections
{
public:
    explicit TMVThreadConnections(const QStringList &names = {QStringLiteral("default")});
    ~TMVThreadConnections();
    TMVThreadConnections(const TMVThreadConnections &) = delete;
    TMVThreadConnections &operator=(const TMVThreadConnections &) = delete;

    // Asks the engine to stop the statement each thread's copy is running
    // (from any thread): the statement fails with the engine's cancel error
    // and its transaction is rolled back by its owner. Returns how many were
    // running one.
    static int InterromperOperacoes();

    // The Qt name of this thread's copy of a registry connection (lower-case
    // key); empty when this thread has none.
    static QString QtName(const QString &key);
    // The statement cache of this thread's copy with that Qt name; nullptr
    // when the name is not one of this thread's copies.
    static TMVStatementCache *StatementCache(const QString &qtName);

private:
    void Close();
};
