// A long run on its own thread, interrupted by the user in the middle of a
// statement: the run ends as cancelled at once, and its transaction leaves
// nothing behind.
#include "TestFilingFixture.h"

#include <EMVException.h>
#include <TMVFWDBConnection.h>
#include <TMVQuery.h>
#include <TMVTransacao.h>
#include <base/TMVSegundoPlano.h>

#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// A statement that keeps the engine busy for far longer than the test
// waits before interrupting it.
const QString ConsultaDemorada = QStringLiteral(
    "select count(*) from RDB$FIELDS a cross join RDB$FIELDS b cross join RDB$FIELDS c cross join RDB$FIELDS d");

} // namespace

class SegundoPlano : public FilingScreens
{
};

TEST_F(SegundoPlano, AStatementStoppedByTheUserEndsTheRunAsCancelledWithNothingStored)
{
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from Plano")), QStringLiteral("2"));
    std::atomic<bool> apagou{false};
    std::atomic<bool> chegouAoFim{false};
    // The user's cancel arrives once the work is inside its long statement.
    QTimer cancelar;
    cancelar.setInterval(20);
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        if (apagou.load()) {
            cancelar.stop();
            QTimer::singleShot(200, [] { TMVSegundoPlano::InterromperConsultas(); });
        }
    });
    cancelar.start();

    const bool terminou = TMVSegundoPlano::Executar([&] {
        QSqlDatabase db = TMVFWDBConnection::GetInstance().GetConnection();
        TMVTransacao transacao(db);
        TMVQuery(QStringLiteral("delete from Plano"), db).Execute();
        apagou.store(true);
        TMVQuery demorada(ConsultaDemorada, db);
        demorada.Open();
        chegouAoFim.store(true);
        transacao.Confirmar();
    });

    EXPECT_FALSE(terminou);
    EXPECT_FALSE(chegouAoFim.load());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Plano")), QStringLiteral("2"));

    // The next run on the same file is not touched by the earlier cancel.
    int planos = -1;
    EXPECT_TRUE(TMVSegundoPlano::Executar([&] {
        TMVQuery contar(QStringLiteral("select count(*) from Plano"), TMVFWDBConnection::GetInstance().GetConnection());
        contar.Open();
        planos = contar.Value(0).toInt();
    }));
    EXPECT_EQ(planos, 2);
}

TEST_F(SegundoPlano, AFailureNobodyAskedForIsThrownAgain)
{
    EXPECT_THROW(TMVSegundoPlano::Executar([] {
                     TMVQuery(QStringLiteral("select * from TabelaQueNaoExiste"),
                              TMVFWDBConnection::GetInstance().GetConnection())
                         .Open();
                 }),
                 EMVDatabaseError);
}
