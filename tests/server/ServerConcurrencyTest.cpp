/*
 * Lets two clients overlap on one server database and checks which rows are stored afterwards. The
 * helpers of the class build semicolon-separated import lines, the fixture writes them to files
 * and starts lumo-cli on them, and the checks read the tables back over connections of their own.
 * One test runs two child processes side by side. The other holds a changed row in a transaction
 * of the test process and commits it once the import seems to wait for that row, has ended, or the
 * polling runs out. Both call PrepareOperator before the first import.
 */
#include "ServerFixture.h"

#include <QSqlQuery>
#include <QThread>

// Several people on one server database: imports side by side, and two
// edits of the same provider.
class ServerConcurrency : public ServerFixture
{
protected:
    // Numbers the lines from first to first + count - 1 and derives each CNPJ from its number, so
    // ranges that do not overlap share no provider: (1, 1500) covers 1 to 1500 and (1501, 1500)
    // covers 1501 to 3000.
    static QStringList Inclusions(int first, int count, const QString &name)
    {
        QStringList lines;
        // The modulo and the zero padding keep the field after the CNPJ at seven digits: 42
        // becomes 0000042. The name is filled in last, so a percent sign in it is not taken for a
        // place marker.
        for (int n = first; n < first + count; ++n)
            lines << QStringLiteral("I;;N;%1;%2;3550308;2;%3;C;D;;01/02/2010;01/03/2010;T;S")
                         .arg(Cnpj(n))
                         .arg(n % 10000000, 7, 10, QLatin1Char('0'))
                         .arg(name);
        return lines;
    }

    static QString Provider(const QString &cnpj, const QString &cnes, const QString &name)
    {
        // The three-string form of arg fills all markers in one pass, so text inside one value is
        // not replaced by the next.
        return QStringLiteral("P;%1;%2;3550308;1;%3;C;D;;10/01/2010;15/01/2010;T;S").arg(cnpj, cnes, name);
    }
};

// Two lumo-cli importing into two competences of one database at the same
// time: both files are stored whole, each in its own competence.
TEST_F(ServerConcurrency, TwoImportsIntoTwoCompetencesAreBothStoredWhole)
{
    // The keys come in the order of the months: at(0) is January, at(1) February.
    const QList<int> competences = PrepareOperator({QStringLiteral("2024/01"), QStringLiteral("2024/02")});
    ASSERT_EQ(competences.size(), 2);
    const int lines = 1500;
    const QString first = WriteFile(QStringLiteral("janeiro.csv"), Inclusions(1, lines, QStringLiteral("CLINICA JANEIRO")));
    const QString second =
        WriteFile(QStringLiteral("fevereiro.csv"), Inclusions(lines + 1, lines, QStringLiteral("CLINICA FEVEREIRO")));

    // PrepareOperator left the first competence selected, so each run names its own target. Start
    // does not wait for the child to end, which is what lets the two imports overlap.
    auto january = Start({QStringLiteral("--competencia"), QString::number(competences.at(0)), QStringLiteral("importar"),
                          QStringLiteral("movimento"), first});
    auto february = Start({QStringLiteral("--competencia"), QString::number(competences.at(1)),
                           QStringLiteral("importar"), QStringLiteral("movimento"), second});
    // Both children are already launched here, so waiting for one after the other does not put the
    // imports in sequence.
    const auto januaryResult = TCliRunner::Wait(*january);
    const auto februaryResult = TCliRunner::Wait(*february);
    ASSERT_EQ(januaryResult.ExitCode, 0) << januaryResult.Err.toStdString();
    ASSERT_EQ(februaryResult.ExitCode, 0) << februaryResult.Err.toStdString();
    EXPECT_EQ(januaryResult.Out.trimmed(), QString::number(lines));
    EXPECT_EQ(februaryResult.Out.trimmed(), QString::number(lines));

    // Pairs each key with the name written into its file, so that rows stored under the wrong
    // competence show up as a wrong count.
    const struct
    {
        int Competence;
        const char *Name;
    } expected[] = {{competences.at(0), "CLINICA JANEIRO"}, {competences.at(1), "CLINICA FEVEREIRO"}};
    for (const auto &e : expected) {
        const QString where = QStringLiteral(" from MOVIMENTO where OPERADORACOMPETENCIA_ID = %1").arg(e.Competence);
        // Three counts, because one alone can hide an error: the total finds lost or extra rows,
        // the distinct count finds a provider stored twice in place of another (1500 rows but 1499
        // documents), and the count by name finds rows of the other file.
        EXPECT_EQ(Value(QStringLiteral("select count(*)") + where).toInt(), lines) << e.Name;
        EXPECT_EQ(Value(QStringLiteral("select count(distinct CNPJCPF)") + where).toInt(), lines) << e.Name;
        EXPECT_EQ(Value(QStringLiteral("select count(*)") + where + QStringLiteral(" and RAZAOSOCIAL = '%1'").arg(QLatin1String(e.Name)))
                      .toInt(),
                  lines)
            << e.Name;
    }
}

// Another desk holds an unfinished change of a provider while lumo-cli
// imports the provider register that changes it too: one wins, the other is
// told in Portuguese and none of its changes is stored (not even those of
// the providers nobody else touched).
TEST_F(ServerConcurrency, SameProviderEditedTwiceOneWinsNothingHalfSaved)
{
    // The first import stores both providers and has to succeed, so that the second one changes
    // existing rows and there are old names to compare with.
    PrepareOperator({QStringLiteral("2024/01")});
    const QString second = QStringLiteral("11444777000161");
    auto result = Run({QStringLiteral("importar"), QStringLiteral("prestadores"),
                       WriteFile(QStringLiteral("rede.csv"),
                                 {Provider(QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                                           QStringLiteral("CLINICA UM")),
                                  Provider(second, QStringLiteral("7654321"), QStringLiteral("CLINICA DOIS"))})});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();

    // The other desk: an update not committed yet.
    QSqlDatabase desk = Server().Connect(FPath, QStringLiteral("outra-mesa"));
    {
        ASSERT_TRUE(desk.transaction());
        // The block ends the query before the connection is closed and removed further down; the
        // transaction stays open beyond it and keeps the row held.
        QSqlQuery update(desk);
        ASSERT_TRUE(update.exec(QStringLiteral(
            "update PRESTADOR set RAZAOSOCIAL = 'EDITADO NA OUTRA MESA' where CNPJCPF = '11222333000181'")));
    }
    // The provider nobody else touches comes first in the file. If the lines are applied in order,
    // its change is already made when the import meets the held row, and the last check proves
    // that it was undone.
    auto import = Start({QStringLiteral("importar"), QStringLiteral("prestadores"), QStringLiteral("--continuar"),
                         WriteFile(QStringLiteral("rede2.csv"),
                                   {Provider(second, QStringLiteral("7654321"), QStringLiteral("CLINICA DOIS NOVA")),
                                    Provider(QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                                             QStringLiteral("CLINICA UM NOVA"))})});
    // Until lumo-cli waits on the row the other desk holds (or gave up).
    bool waiting = false;
    // At most 600 rounds of up to 100 ms each, so about a minute plus the time of the queries.
    // waitForFinished also lets QProcess notice that the child ended, which stops the loop.
    for (int i = 0; i < 600 && !waiting && import->state() != QProcess::NotRunning; ++i) {
        import->waitForFinished(100);
        // A state of 1 means an active statement. The query leaves out its own connection, and the
        // desk's update has finished executing, so a statement active for more than 700 ms is
        // taken to be the import waiting for the row. Value connects anew each round; within one
        // transaction Firebird would keep showing the same monitoring snapshot.
        waiting = Value(QStringLiteral("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID <> "
                                       "CURRENT_CONNECTION and MON$STATE = 1 and "
                                       "datediff(millisecond from MON$TIMESTAMP to current_timestamp) > 700"))
                      .toInt()
                  > 0;
    }
    // Has to be a commit: after a rollback the row would be free again with its old value, and a
    // waiting update could go through.
    ASSERT_TRUE(desk.commit());
    desk.close();
    // removeDatabase expects that no QSqlDatabase handle of the connection is left, so this one is
    // emptied first.
    desk = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("outra-mesa"));

    // The polling may already have seen the process end, a case that Collect covers.
    result = Collect(*import);
    EXPECT_NE(result.ExitCode, 0) << result.Out.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Outro processo está alterando os mesmos dados")))
        << result.Err.toStdString();
    // The SQL statement must not leak into the message shown to the user.
    EXPECT_FALSE(result.Err.contains(QStringLiteral("UPDATE "), Qt::CaseSensitive)) << result.Err.toStdString();
    EXPECT_EQ(Value(QStringLiteral("select RAZAOSOCIAL from PRESTADOR where CNPJCPF = '11222333000181'")).toString(),
              QStringLiteral("EDITADO NA OUTRA MESA"));
    // The new name here would mean that part of the refused file was stored.
    EXPECT_EQ(Value(QStringLiteral("select RAZAOSOCIAL from PRESTADOR where CNPJCPF = '%1'").arg(second)).toString(),
              QStringLiteral("CLINICA DOIS"));
}
