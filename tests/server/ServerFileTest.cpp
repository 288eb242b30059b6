#include "ServerFixture.h"

#include <QSqlQuery>
#include <QUuid>

// The file operations of a server database go through the server: the
// backup while others work, the restore only when nobody else is attached,
// and the local-only operations say so.
class ServerFile : public ServerFixture
{
protected:
    QString OperatorName() const
    {
        return Value(QStringLiteral("select NOME from OPERADORA where OPERADORA_ID = '123455'")).toString();
    }

    // Another, empty database on the same server; its address.
    QString SecondDatabase() const
    {
        return Server().Address(
            Server().NewDatabase(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".rpsd")));
    }

    // Rows inserted by the other attachments' open transactions.
    qint64 UncommittedInserts() const
    {
        return Value(QStringLiteral("select coalesce(sum(r.MON$RECORD_INSERTS), 0) from MON$TRANSACTIONS t join "
                                    "MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID where t.MON$ATTACHMENT_ID <> "
                                    "CURRENT_CONNECTION"))
            .toLongLong();
    }
};

// A backup taken while another client imports is one consistent image: the
// import's rows are all in it or none are.
TEST_F(ServerFile, BackupWhileAnotherClientImportsIsOneConsistentImage)
{
    const QList<int> competences = PrepareOperator({QStringLiteral("2024/01")});
    const int lines = 20000;
    QStringList inclusions;
    for (int n = 1; n <= lines; ++n)
        inclusions << QStringLiteral("I;;N;%1;%2;3550308;2;CLINICA %3;C;D;;01/02/2010;01/03/2010;T;S")
                          .arg(Cnpj(n))
                          .arg(n, 7, 10, QLatin1Char('0'))
                          .arg(n);
    auto import = Start({QStringLiteral("importar"), QStringLiteral("movimento"),
                         WriteFile(QStringLiteral("grande.csv"), inclusions)});
    // The backup starts once the import has written rows it has not
    // committed yet.
    for (int i = 0; i < 1200 && import->state() != QProcess::NotRunning && UncommittedInserts() == 0; ++i)
        import->waitForFinished(50);
    const QString backupFile = FCli.FilePath(QStringLiteral("durante.rpsk"));
    const auto backup = Run({QStringLiteral("backup"), backupFile});
    const auto imported = Collect(*import);
    ASSERT_EQ(backup.ExitCode, 0) << backup.Err.toStdString();
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err.toStdString();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from MOVIMENTO")).toInt(), lines);

    // The image, restored into another database of the server.
    const QString copy = SecondDatabase();
    const auto restored = FCli.Run({QStringLiteral("--db"), copy, QStringLiteral("restaurar"), backupFile});
    ASSERT_EQ(restored.ExitCode, 0) << restored.Err.toStdString();
    const QString copyPath = copy.section(QLatin1Char(':'), 1);
    const int rows = Server().Value(copyPath, QStringLiteral("select count(*) from MOVIMENTO")).toInt();
    EXPECT_TRUE(rows == 0 || rows == lines) << rows;
    EXPECT_EQ(Server().Value(copyPath, QStringLiteral("select count(*) from OPERADORACOMPETENCIA where "
                                                      "OPERADORACOMPETENCIA_ID = %1")
                                           .arg(competences.value(0)))
                  .toInt(),
              1);
}

// While another connection uses the database the restore is refused and
// the database stays as it is; once alone, the same restore goes through.
TEST_F(ServerFile, RestoreIsRefusedWhileAnotherClientIsAttached)
{
    PrepareOperator({});
    const QString backupFile = FCli.FilePath(QStringLiteral("antes.rpsk"));
    auto result = Run({QStringLiteral("backup"), backupFile});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    Server().Execute(FPath, {QStringLiteral("update OPERADORA set NOME = 'DEPOIS DO BACKUP'")});

    QSqlDatabase desk = Server().Connect(FPath, QStringLiteral("outra-mesa"));
    result = Run({QStringLiteral("restaurar"), backupFile});
    desk.close();
    desk = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("outra-mesa"));
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Não é possível restaurar o backup agora: 1 outra(s) conexão(ões)")))
        << result.Err.toStdString();
    EXPECT_EQ(OperatorName(), QStringLiteral("DEPOIS DO BACKUP"));

    result = Run({QStringLiteral("restaurar"), backupFile});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(OperatorName(), QStringLiteral("Operadora Teste"));
}

// The backup of a local file holds a file image, not a server backup: it is
// refused and the server database is left alone.
TEST_F(ServerFile, LocalBackupIsNotRestoredOnTheServer)
{
    PrepareOperator({});
    const QString local = FCli.FilePath(QStringLiteral("local.rpsd"));
    ASSERT_EQ(FCli.Run({QStringLiteral("criar-banco"), local}).ExitCode, 0);
    const QString backupFile = FCli.FilePath(QStringLiteral("local.rpsk"));
    auto result = FCli.Run({QStringLiteral("--db"), local, QStringLiteral("backup"), backupFile});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    result = Run({QStringLiteral("restaurar"), backupFile});
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("é o backup de um arquivo local"))) << result.Err.toStdString();
    EXPECT_EQ(OperatorName(), QStringLiteral("Operadora Teste"));
}
