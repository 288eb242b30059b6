/*
 * Runs the compaction and repair of database files with the real gbak and gfix, mostly through
 * TQBFWManutencao::Executar and, for missing tools and log reading, on TMVFWFBEFix itself. NewFile
 * creates a database in the fixture's home folder and OpenAndWrite makes it the open default
 * connection, which decides whether maintenance has to ask, close and reopen. The tests then look
 * at the messages and log lines of the result, at the state of the connection, and at what is left
 * in the folder.
 */
#include "EMVException.h"
#include "MVData.h"
#include "TDataTestFile.h"
#include "TLumoHome.h"
#include "TMVFWFBEFix.h"
#include "TQBFWMain.h"
#include "TQBFWManutencao.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDriver>
#include <gtest/gtest.h>

// Removes the pause between attempts to read the log, so a test of repeated failures does not have
// to wait. It stays outside the unnamed namespace, where it would become a type of its own that no
// other file could name.
class TMVFWFBEFixTestAccess
{
public:
    static void NoPause(TMVFWFBEFix &fix) { fix.FLogAttemptPause = 0; }
};

namespace {
using TOperacao = TQBFWManutencao::TOperacao;

class TMVFWFBEFixTest : public TLumoHome
{
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The path is
    // returned even when the creation failed.
    QString NewFile(const QString &name)
    {
        const QString path = Home(name);
        EXPECT_TRUE(FMain.CriarBancoDados(path).Ok);
        return path;
    }
    // The insert names no connection, so it runs on the default one just opened. The accent in the
    // name lets a later read show that the text survived a backup and restore.
    void OpenAndWrite(const QString &path)
    {
        TDataTestFile::OpenDefault(path);
        auto insert = MVData::CreateQuery(
            QStringLiteral("insert into OPERADORA (OPERADORA_ID, CNPJ, NOME) values ('123455', '11222333000181', 'Saúde')"));
        insert->Execute();
    }
    // Looks for the intermediate files of a compaction, which must be gone after it succeeds and
    // after it fails.
    QStringList Leftovers() const
    {
        return QDir(FHome.path()).entryList({QStringLiteral("*.bk"), QStringLiteral("*.restaurado")}, QDir::Files);
    }
    // Compares whole contents by hash, so that a failed operation can be shown to have left the
    // file untouched.
    static QByteArray Digest(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    TQBFWMain FMain;
};
} // namespace

TEST_F(TMVFWFBEFixTest, UtilitiesAreTheSystemsGbakAndGfix)
{
    TMVFWFBEFix fix;
    EXPECT_TRUE(fix.GBak().endsWith(QStringLiteral("/gbak"))) << fix.GBak().toStdString();
    EXPECT_TRUE(fix.GFix().endsWith(QStringLiteral("/gfix"))) << fix.GFix().toStdString();
    EXPECT_EQ(fix.NomeArquivoLog(), Home(QStringLiteral("log.txt")));
}

TEST_F(TMVFWFBEFixTest, CompactingTheOpenFileAsksClosesAndReopensIt)
{
    const QString path = NewFile(QStringLiteral("aberto.rpsd"));
    OpenAndWrite(path);
    // The question is asked because this file is the open one; for a file that is not open the
    // text is empty.
    EXPECT_EQ(TQBFWManutencao::Pergunta(path, TOperacao::Compactar),
              QStringLiteral("Para compactar o banco atual é necessário fechar o banco de dados\r\n\r\nConfirma?"));
    EXPECT_EQ(TQBFWManutencao::PerguntaTitulo(TOperacao::Reparar), QStringLiteral("Reparar Banco"));

    const TQBFWManutencao::TResultado resultado = TQBFWManutencao::Executar(path, TOperacao::Compactar);
    ASSERT_TRUE(resultado.Accepted) << resultado.Final.Message.toStdString() << "\n"
                                    << resultado.Memo.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resultado.Memo.first(), QStringLiteral("Compactando banco de dados..."));
    EXPECT_EQ(resultado.Memo.last(), QStringLiteral("Processo concluído..."));
    EXPECT_GT(resultado.Registro.size(), 10); // the restore's verbose log, kept apart from the summary
    EXPECT_EQ(resultado.Final.Title, QStringLiteral("Processo concluído"));
    EXPECT_TRUE(TQBFWMain::IsOpen(path));
    // Reads through the connection that Executar reopened, so the row comes from the restored
    // file.
    auto query = MVData::CreateQuery(QStringLiteral("select NOME from OPERADORA"), QSqlDatabase(), true);
    EXPECT_EQ(query->AsString(QStringLiteral("NOME")), QStringLiteral("Saúde"));
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(Home(QStringLiteral("log.txt"))));
}

TEST_F(TMVFWFBEFixTest, CompactingAnotherFileLeavesTheOpenConnectionAlone)
{
    const QString open = NewFile(QStringLiteral("aberto.rpsd"));
    const QString other = NewFile(QStringLiteral("outro.rpsd"));
    OpenAndWrite(open);
    // IsOpen alone could not tell a connection left alone from one closed and opened again, so the
    // driver's handle is compared as well.
    const QVariant handle = TMVFWDBConnection::GetInstance().GetConnection().driver()->handle();
    EXPECT_TRUE(TQBFWManutencao::Pergunta(other, TOperacao::Compactar).isEmpty());
    bool alwaysConnected = true;
    // The callback looks at the connection while the work goes on. One false answer stays false,
    // so a short disconnection is not hidden by a later reconnection.
    const TQBFWManutencao::TResultado resultado = TQBFWManutencao::Executar(
        other, TOperacao::Compactar, [&] { alwaysConnected = alwaysConnected && TQBFWMain::IsOpen(open); });
    EXPECT_TRUE(resultado.Accepted) << resultado.Final.Message.toStdString();
    EXPECT_TRUE(alwaysConnected);
    EXPECT_TRUE(TQBFWMain::IsOpen(open));
    EXPECT_EQ(TMVFWDBConnection::GetInstance().GetConnection().driver()->handle(), handle);
}

TEST_F(TMVFWFBEFixTest, RepairingARealFile)
{
    const QString path = NewFile(QStringLiteral("reparar.rpsd"));
    OpenAndWrite(path);
    const TQBFWManutencao::TResultado resultado = TQBFWManutencao::Executar(path, TOperacao::Reparar);
    EXPECT_TRUE(resultado.Accepted) << resultado.Memo.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resultado.Memo.first(), QStringLiteral("Reparando banco de dados..."));
    EXPECT_TRUE(TQBFWMain::IsOpen(path));
}

TEST_F(TMVFWFBEFixTest, FailedCompactionKeepsTheFileAsItWas)
{
    const QString garbage = Home(QStringLiteral("lixo.rpsd"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Twenty thousand equal bytes are no database, so the backup step has nothing it can read and
    // the compaction must fail.
    file.write(QByteArray(20000, 'q'));
    // Closed before the digest is taken, so that the buffered bytes are on disk for both the hash
    // and the tools.
    file.close();
    const QByteArray before = Digest(garbage);
    const TQBFWManutencao::TResultado resultado = TQBFWManutencao::Executar(garbage, TOperacao::Compactar);
    EXPECT_FALSE(resultado.Accepted);
    EXPECT_EQ(resultado.Final.Title, QStringLiteral("Erro ao tentar compactar o banco de dados"));
    EXPECT_TRUE(resultado.Final.Message.startsWith(
        QStringLiteral("Ocorreu um erro ao tentar compactar o banco de dados\r\n\r\n")));
    EXPECT_EQ(Digest(garbage), before);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
}

TEST_F(TMVFWFBEFixTest, MissingUtilitiesAreReported)
{
    const QByteArray path = qgetenv("PATH");
    // PATH points to a folder without the tools only while fix is constructed, and is put back at
    // once. The later calls fail because the object keeps what it found at construction; looking
    // the tools up again on each call would break this test.
    qputenv("PATH", QFile::encodeName(Home(QStringLiteral("vazio"))));
    TMVFWFBEFix fix;
    qputenv("PATH", path);
    const QString file = NewFile(QStringLiteral("x.rpsd"));
    const struct
    {
        std::function<void()> Run;
        // The tool each operation cannot do without: gbak to compact, gfix to repair. Its bare
        // name ends the expected message.
        const char *Program;
    } cases[] = {{[&] { fix.Compactar(file); }, "gbak"}, {[&] { fix.Reparar(file); }, "gfix"}};
    for (const auto &c : cases) {
        try {
            c.Run();
            ADD_FAILURE() << c.Program;
        } catch (const EMVException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Não é possível efetuar essa operação pois você nao possui o arquivo ")
                                       + QString::fromLatin1(c.Program));
        }
    }
}

TEST_F(TMVFWFBEFixTest, UnreadableLogIsReportedAfterFiveAttempts)
{
    TMVFWFBEFix fix;
    TMVFWFBEFixTestAccess::NoPause(fix);
    try {
        // Nothing in this test writes a log, so every attempt fails and the last error must come
        // out as an exception with the fixed opening text.
        fix.GetLog();
        ADD_FAILURE();
    } catch (const EMVException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ocorreu um erro ao tentar ler o arquivo de log\r\n\r\n")));
    }
}

TEST_F(TMVFWFBEFixTest, MaintenanceNameChecks)
{
    const QString existing = NewFile(QStringLiteral("existe.rpsd"));
    // A name made only of blanks counts as no name, while a path to a missing file gets the other
    // message, with the path repeated in it.
    EXPECT_EQ(TQBFWManutencao::ValidarNome(QStringLiteral("  ")).Message,
              QStringLiteral("Deve ser informado o nome do banco de dados"));
    EXPECT_EQ(TQBFWManutencao::ValidarNome(Home(QStringLiteral("nao.rpsd"))).Message,
              QStringLiteral("O banco de dados informado é inválido. Informado:\r\n") + Home(QStringLiteral("nao.rpsd")));
    EXPECT_EQ(TQBFWManutencao::ValidarNome(QStringLiteral("")).Title, QStringLiteral("Atenção"));
    EXPECT_TRUE(TQBFWManutencao::ValidarNome(existing).Ok);
}
