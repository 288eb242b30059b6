/*
 * Runs the SQL helper functions against a real database file created for each test of the fixture.
 * SetUp creates the file and makes it the default connection, which the helpers use when no other
 * is given. Tests put rows in through Insert and then check generated keys, table lookup, server
 * time and error texts. The check of the quote replacement is plain text work and needs no
 * database.
 */
#include "EMVException.h"
#include "MVData.h"
#include "TDataTestFile.h"
#include "TMVFWDBConnection.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

class MVDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CIDADE receives the rows, while VAZIA stays empty and serves only the table lookup.
        const QString path = FFiles.CreateDatabase(
            QStringLiteral("mvdata.rpsd"),
            QStringLiteral("create table CIDADE (CIDADE_ID integer not null primary key, NOME varchar(60), "
                           "ATIVO varchar(1));\ncreate table VAZIA (VAZIA_ID integer);"));
        TDataTestFile::OpenDefault(path);
    }
    // Runs before the members are destroyed, so the connection is closed while FFiles still
    // exists.
    void TearDown() override { TMVFWDBConnection::GetInstance().Disconnect(); }

    static void Insert(int id, const QString &nome)
    {
        auto query = MVData::CreateQuery(QStringLiteral("insert into CIDADE (CIDADE_ID, NOME, ATIVO) values (:pId, :pNome, 'S')"));
        // The two calls differ on purpose: a parameter is found with or without the leading colon.
        query->ParamByName(QStringLiteral("pId"), id);
        query->ParamByName(QStringLiteral(":pNome"), nome);
        query->Execute();
        // The query is taken by reference and set to null, which guards against using it after it
        // was freed.
        MVData::CloseAndFree(query);
        EXPECT_EQ(query, nullptr);
    }

    TDataTestFile FFiles;
};

TEST_F(MVDataTest, DoubleQuotedLiteralRunsAsSingleQuoted)
{
    Insert(1, QStringLiteral("Recife"));
    // A default constructed QSqlDatabase selects the default connection, and the last argument
    // opens the query at once. The column is then read in another case than it was named.
    auto query = MVData::CreateQuery(QStringLiteral("select count(*) as total from CIDADE where ATIVO = \"S\""),
                                     QSqlDatabase(), true);
    EXPECT_EQ(query->AsInteger(QStringLiteral("TOTAL")), 1);
}

TEST(MVDataText, DoubleQuotesInsideSingleQuotedLiteralsStay)
{
    // Only the quotes that delimit "S" change; the one inside 'a"b' is data and must stay.
    EXPECT_EQ(MVData::ReplaceDoubleQuotes(QStringLiteral("x = \"S\" and y = 'a\"b'")),
              QStringLiteral("x = 'S' and y = 'a\"b'"));
}

TEST_F(MVDataTest, NextIdIsOneOnAnEmptyTableThenLargestPlusOne)
{
    EXPECT_EQ(MVData::GetNextId(QStringLiteral("CIDADE"), QStringLiteral("CIDADE_ID")), 1);
    Insert(7, QStringLiteral("Olinda"));
    Insert(3, QStringLiteral("Caruaru"));
    // Keys 7 and 3 give 8, so neither the number of rows nor the last inserted key decides.
    EXPECT_EQ(MVData::GetNextId(QStringLiteral("cidade"), QStringLiteral("cidade_id")), 8);
}

TEST_F(MVDataTest, NextIdRefusesAnythingButPlainNames)
{
    // Table and column names cannot be bound as parameters and end up in the statement text, so
    // only plain identifiers may pass. Each bad name is tried in both positions.
    const QStringList bad{QStringLiteral("CIDADE; drop table CIDADE"), QStringLiteral("CIDADE--"),
                          QStringLiteral(""), QStringLiteral("1CIDADE"), QStringLiteral("\"CIDADE\"")};
    for (const QString &name : bad) {
        EXPECT_THROW(MVData::GetNextId(name, QStringLiteral("CIDADE_ID")), EMVDatabaseError) << name.toStdString();
        EXPECT_THROW(MVData::GetNextId(QStringLiteral("CIDADE"), name), EMVDatabaseError) << name.toStdString();
    }
    // Shows that the name carrying a drop statement was refused before anything ran.
    EXPECT_TRUE(MVData::ExistTable(QStringLiteral("CIDADE")));
}

TEST_F(MVDataTest, ExistTableIgnoresCaseAndBlanks)
{
    EXPECT_TRUE(MVData::ExistTable(QStringLiteral("  cidade ")));
    EXPECT_TRUE(MVData::ExistTable(QStringLiteral("Vazia")));
    EXPECT_FALSE(MVData::ExistTable(QStringLiteral("PRESTADORVINCULO")));
    // A system table of the database does not count as existing.
    EXPECT_FALSE(MVData::ExistTable(QStringLiteral("RDB$DATABASE")));
}

TEST_F(MVDataTest, CurrentDateTimeIsDateBlankTime)
{
    const QString now = MVData::GetCurrentDateTime();
    // Only the form can be compared, since the clock moves on.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(now).hasMatch())
        << now.toStdString();
    EXPECT_TRUE(MVData::GetCurrentDate().isValid());
    EXPECT_TRUE(MVData::GetCurrentTime().isValid());
}

TEST_F(MVDataTest, FailingStatementRaisesWithItsText)
{
    try {
        // The last argument runs the statement, so the error comes from CreateQuery itself and
        // must quote the failing SQL.
        auto query = MVData::CreateQuery(QStringLiteral("select NAO_EXISTE from CIDADE"), QSqlDatabase(), true);
        ADD_FAILURE() << "no error";
    } catch (const EMVDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("select NAO_EXISTE from CIDADE")));
    }
}
