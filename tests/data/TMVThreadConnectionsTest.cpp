#include "EMVException.h"
#include "MVData.h"
#include "TDataTestFile.h"
#include "TMVFWDBConnection.h"
#include "TMVThreadConnections.h"
#include "TMVTransacao.h"

#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const char *TableScript = "create table CIDADE (CIDADE_ID integer not null primary key, NOME varchar(60));";

// Runs work on a thread of its own and waits for it.
void NaThread(const std::function<void()> &work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    thread->wait();
}

int Cidades(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("select count(*) from CIDADE")) && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

// Work on another thread reaches the same file through a connection of its
// own, opened there, which the data classes find by the registry's name.
TEST(TMVThreadConnections, AnotherThreadGetsItsOwnOpenCopyOfDefault)
{
    TDataTestFile files;
    const QString path = files.CreateDatabase(QStringLiteral("a.rpsd"), QString::fromLatin1(TableScript));
    TDataTestFile::OpenDefault(path);
    auto &registry = TMVFWDBConnection::GetInstance();
    const QString principal = registry.GetConnection().connectionName();

    QString nomeNaThread;
    QString arquivoNaThread;
    bool abertaNaThread = false;
    bool cacheDaCopia = false;
    QString copiaDepois = QStringLiteral("?");
    NaThread([&] {
        {
            TMVThreadConnections copias;
            const QSqlDatabase db = MVData::Resolve(QSqlDatabase());
            nomeNaThread = db.connectionName();
            arquivoNaThread = db.databaseName();
            abertaNaThread = db.isOpen();
            cacheDaCopia = registry.StatementCacheOf(db) != nullptr
                           && registry.StatementCacheOf(db) != &registry.StatementCache();
            TMVTransacao transacao(db);
            QSqlQuery insert(db);
            insert.exec(QStringLiteral("insert into CIDADE (CIDADE_ID, NOME) values (1, 'SANTOS')"));
            transacao.Confirmar();
        }
        copiaDepois = TMVThreadConnections::QtName(QStringLiteral("default"));
    });
    EXPECT_NE(nomeNaThread, principal);
    EXPECT_TRUE(nomeNaThread.startsWith(principal + QStringLiteral("@thread-"))) << nomeNaThread.toStdString();
    EXPECT_EQ(arquivoNaThread, path);
    EXPECT_TRUE(abertaNaThread);
    EXPECT_TRUE(cacheDaCopia);
    // Once the copies are gone the thread has none, and the committed row
    // is in the file for everyone.
    EXPECT_TRUE(copiaDepois.isEmpty());
    EXPECT_FALSE(QSqlDatabase::contains(nomeNaThread));
    EXPECT_EQ(Cidades(registry.GetConnection()), 1);
    // The registry's thread never sees a copy.
    EXPECT_EQ(registry.GetConnection().connectionName(), principal);
    registry.Disconnect();
}

TEST(TMVThreadConnections, AnUncommittedRunLeavesNothingAndASecondSetOnTheSameThreadIsRefused)
{
    TDataTestFile files;
    const QString path = files.CreateDatabase(QStringLiteral("b.rpsd"), QString::fromLatin1(TableScript));
    TDataTestFile::OpenDefault(path);
    auto &registry = TMVFWDBConnection::GetInstance();

    bool recusada = false;
    NaThread([&] {
        TMVThreadConnections copias;
        try {
            TMVThreadConnections outra;
        } catch (const EMVDatabaseError &) {
            recusada = true;
        }
        const QSqlDatabase db = registry.GetConnection();
        TMVTransacao transacao(db);
        QSqlQuery insert(db);
        insert.exec(QStringLiteral("insert into CIDADE (CIDADE_ID, NOME) values (2, 'BAURU')"));
        // No Confirmar: the transaction is rolled back when it goes.
    });
    EXPECT_TRUE(recusada);
    EXPECT_EQ(Cidades(registry.GetConnection()), 0);
    registry.Disconnect();
}
