#include "TMVChavesReservadas.h"
#include "TTestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
int Reservar(const QSqlDatabase &db, int count)
{
    return TMVChavesReservadas::Reservar(QStringLiteral("MOVIMENTO_ID_GEN"), QStringLiteral("Movimento"),
                                         QStringLiteral("Movimento_ID"), count, db);
}

void Inserir(const QSqlDatabase &db, int first, int count)
{
    QSqlQuery query(db);
    for (int id = first; id < first + count; ++id)
        ASSERT_TRUE(query.exec(QStringLiteral("insert into Movimento (Movimento_ID) values (%1)").arg(id)));
}
} // namespace

// Two writers at once, each in a transaction that does not see the other's
// rows: the ranges they get never overlap, and they follow the largest key.
TEST(TMVChavesReservadas, TwoWritersAtOnceGetRangesThatDoNotOverlap)
{
    TTestDatabase file;
    QSqlDatabase first = file.Database();
    {
        QSqlQuery query(first);
        ASSERT_TRUE(query.exec(QStringLiteral("insert into Movimento (Movimento_ID) values (40)")));
    }
    QSqlDatabase second = QSqlDatabase::cloneDatabase(first, QStringLiteral("segundo-escritor"));
    ASSERT_TRUE(second.open());

    ASSERT_TRUE(first.transaction());
    ASSERT_TRUE(second.transaction());
    const int a = Reservar(first, 10);
    Inserir(first, a, 10); // not committed: the second writer does not see them
    const int b = Reservar(second, 5);
    Inserir(second, b, 5);
    EXPECT_EQ(a, 41); // after the largest key
    EXPECT_TRUE(b > a + 9 || b + 4 < a) << a << " " << b;
    EXPECT_TRUE(first.commit());
    EXPECT_TRUE(second.commit());
    second.close();
    second = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("segundo-escritor"));

    // Later keys follow both the generator and the table.
    EXPECT_GT(Reservar(first, 1), std::max(a + 9, b + 4));
}
