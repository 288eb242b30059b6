/*
 * Checks how error texts become messages for the user: a cause in plain Portuguese first, the
 * technical text after it. The first tests pass fixed texts and exceptions to TMVExplicacaoFalha
 * and need no database. The fixture's tests then provoke real failures on working files, take the
 * message of the exception through FalhaDe and expect the same causes. Two of them use isql-fb as
 * the other process, which has ended by the time RunIsql returns.
 */
#include "EMVException.h"
#include "TDataTestFile.h"
#include "TMVExplicacaoFalha.h"
#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "TMVTransacao.h"
#include "TTestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Beginnings of causes, not whole sentences: the tests compare them with startsWith, so the
// wording that follows can change without breaking them.
const char *const DiscoCheio = "O disco está cheio";
const char *const OutroProcesso = "Outro processo está alterando os mesmos dados";
const char *const Interrompida = "A operação foi interrompida";
// Ends in "do " because more text follows it. The zlib case in the table shares its beginning but
// speaks of a backup file, so the two must be told apart by what comes after "não é um".
const char *const Danificado = "O arquivo está danificado ou não é um banco de dados do ";

// The literals hold accented letters in UTF-8, so both inputs and expected causes are decoded this
// way before they are compared.
QString Texto(const char *texto)
{
    return QString::fromUtf8(texto);
}

// The engine's and the system's texts as they reach the program, and the
// sentence the user reads first.
TEST(TMVExplicacaoFalha, EachKnownFailureGetsItsCause)
{
    // Several texts share phrases, so the more specific part has to decide. "I/O error" with "No
    // space left on device" is a full disk, but with "File size is less than expected" it is a
    // damaged file. "Unable to complete network request" alone means no connection could be made,
    // while after "Error reading data from the connection" it means an interrupted one. "Unable to
    // execute query" ends many of them and settles nothing.
    struct TCase
    {
        const char *Texto;
        const char *Causa; // empty: none, the text is shown as it is
    } cases[] = {
        {"I/O error during \"write\" operation for file \"/x/a.rpsd\" Error while trying to write to file "
         "No space left on device Unable to execute query",
         DiscoCheio},
        {"Não foi possível gravar o arquivo \"/x/b.rpsk\": No space left on device", DiscoCheio},
        {"deadlock update conflicts with concurrent update concurrent transaction number is 1234 Unable to execute "
         "query",
         OutroProcesso},
        {"lock conflict on no wait transaction", OutroProcesso},
        {"connection shutdown Unable to execute query", Interrompida},
        {"I/O error during \"read\" operation for file \"/x/c.rpsd\" File size is less than expected Error opening "
         "database",
         Danificado},
        {"file /x/d.rpsd is not a valid database Error opening database", Danificado},
        {"O conteúdo não é um fluxo zlib válido (incorrect header check).",
         "O arquivo está danificado ou não é um arquivo de backup do "},
        {"Permission denied", "Não há permissão para usar o arquivo"},
        {"arithmetic exception, numeric overflow, or string truncation string right truncation expected length 20, "
         "actual 21 Unable to execute query",
         "Um dos valores informados é maior do que o campo do banco de dados permite."},
        {"Dynamic SQL Error SQL error code = -206 Column unknown X Unable to execute query",
         "Ocorreu um erro no banco de dados."},
        {"Your user name and password are not defined. Ask your database administrator to set up a Firebird login. "
         "Error opening database",
         "O servidor de banco de dados recusou o usuário ou a senha."},
        {"Unable to complete network request to host \"127.0.0.1\". Failed to establish a connection. Error opening "
         "database",
         "Não foi possível conectar ao servidor de banco de dados."},
        // A server that takes the connection and never answers, given up after the time-out.
        {"connection rejected by remote interface", "Não foi possível conectar ao servidor de banco de dados."},
        {"Error reading data from the connection. Unable to complete network request to host \"srv\".", Interrompida},
        {"unsuccessful metadata update CREATE TABLE T failed no permission for CREATE access to TABLE T",
         "O usuário do servidor de banco de dados não tem permissão para esta operação."},
        {"A competência informada não existe: 99", ""},
        {"Opção desconhecida: --x", ""},
    };
    for (const TCase &c : cases) {
        const TMVExplicacaoFalha::TExplicacao explicacao = TMVExplicacaoFalha::Explicar(Texto(c.Texto));
        // Without a cause, Mensagem must return the text unchanged, with no heading and no
        // "Detalhes: " part. This keeps messages already written for the user as they are.
        if (*c.Causa == '\0') {
            EXPECT_TRUE(explicacao.Causa.isEmpty()) << c.Texto << " -> " << explicacao.Causa.toStdString();
            EXPECT_EQ(TMVExplicacaoFalha::Mensagem(Texto(c.Texto)), Texto(c.Texto));
            continue;
        }
        EXPECT_TRUE(explicacao.Causa.startsWith(Texto(c.Causa))) << c.Texto << " -> " << explicacao.Causa.toStdString();
        const QString mensagem = TMVExplicacaoFalha::Mensagem(Texto(c.Texto));
        // The cause first, the technical text kept below it.
        EXPECT_TRUE(mensagem.startsWith(explicacao.Causa)) << mensagem.toStdString();
        // The whole text can be expected at the end because none of the table's texts has a
        // statement on a line of its own; such lines are dropped, as the next test shows.
        EXPECT_TRUE(mensagem.endsWith(QStringLiteral("Detalhes: ") + Texto(c.Texto))) << mensagem.toStdString();
        // Explaining an explained text adds nothing.
        EXPECT_EQ(TMVExplicacaoFalha::Mensagem(mensagem), mensagem);
    }
}

TEST(TMVExplicacaoFalha, StatementsAreLeftOutOfWhatTheUserReads)
{
    // Four lines: the program's sentence, the engine's text, and a statement spread over two
    // lines. The first two must survive and the last two go, including the VALUES line, which
    // follows a bare line feed instead of a carriage return and line feed.
    const QString texto = QStringLiteral("Falha ao executar método.\r\nconnection shutdown Unable to execute query\r\n"
                                         "INSERT INTO Movimento(Movimento_ID)\nVALUES(:pMovimento_ID)");
    const QString mensagem = TMVExplicacaoFalha::Mensagem(texto);
    EXPECT_TRUE(mensagem.startsWith(Texto(Interrompida))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Falha ao executar método.")));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("connection shutdown")));
    EXPECT_FALSE(mensagem.contains(QStringLiteral("INSERT"))) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(QStringLiteral("VALUES"))) << mensagem.toStdString();
    // The first line is never taken for a statement, even when it begins like one.
    EXPECT_EQ(TMVExplicacaoFalha::SemComandos(QStringLiteral("update conflicts with concurrent update\r\nselect 1")),
              QStringLiteral("update conflicts with concurrent update"));
}

TEST(TMVExplicacaoFalha, AnErrorFromOutsideTheSystemIsCalledUnexpected)
{
    // A standard exception gets the "unexpected" sentence even though its text matches no known
    // cause, and what() is kept at the end.
    const QString mensagem = TMVExplicacaoFalha::Mensagem(std::runtime_error("vector::_M_range_check"));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Ocorreu um erro inesperado."))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.endsWith(QStringLiteral("vector::_M_range_check")));
    // The program's own exception type is treated differently: its message has no known cause, so
    // it is shown alone and not called unexpected.
    EXPECT_EQ(TMVExplicacaoFalha::Mensagem(EMVException(QStringLiteral("A competência 7 não existe."))),
              QStringLiteral("A competência 7 não existe."));
}

// The same failures provoked on real files, as the engine reports them.
class TMVExplicacaoFalhaMotorTest : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too, so the shared default connection does not stay open for the
    // next test.
    void TearDown() override { TMVFWDBConnection::GetInstance().Disconnect(); }

    // Runs the action and returns the message of the EMVException it throws. If nothing is thrown,
    // the test is marked as failed and an empty text comes back; an exception of another type is
    // not caught here and passes on to the test framework.
    static QString FalhaDe(const std::function<void()> &acao)
    {
        try {
            acao();
        } catch (const EMVException &e) {
            return e.message();
        }
        ADD_FAILURE() << "no failure";
        return QString();
    }
};

TEST_F(TMVExplicacaoFalhaMotorTest, ATruncatedWorkingFileIsCalledDamaged)
{
    TTestDatabase db(TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No);
    QFile file(db.Path());
    // This has to happen before the file is opened. It cuts the file only while the template is
    // larger than 100000 bytes; a smaller one would be extended instead.
    ASSERT_TRUE(file.resize(100000));
    const QString falha = FalhaDe([&] { TDataTestFile::OpenDefault(db.Path()); });
    EXPECT_TRUE(TMVExplicacaoFalha::Mensagem(falha).startsWith(Texto(Danificado))) << falha.toStdString();
}

TEST_F(TMVExplicacaoFalhaMotorTest, AnUpdateRacedByAnotherProcessAsksToTryAgain)
{
    TTestDatabase db(TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No);
    TDataTestFile::OpenDefault(db.Path());
    // Lives until the end of the test, so the update further down runs inside this transaction and
    // not in a new one that would already see the other process's commit.
    TMVTransacao transacao(TMVFWDBConnection::GetInstance().GetConnection());
    // The transaction's snapshot is taken; another process then changes the
    // row and commits before this one writes it.
    const QString outro = TDataTestFile::RunIsql(
        db.Path(), QStringLiteral("update MUNICIPIO set NOME = NOME where MUNICIPIO_ID = 3550308;\ncommit;\n"));
    // RunIsql is called without an exit code, so a failed statement is recognised by the text
    // isql-fb prints. Without this check a failed update there would show up later as a missing
    // conflict.
    ASSERT_FALSE(outro.contains(QStringLiteral("Statement failed"))) << outro.toStdString();
    // Setting NOME to itself changes no value but still writes a new version of the row, which is
    // enough for a conflict. The row 3550308 must exist in the template: with no row to write,
    // neither side would collide and FalhaDe would report "no failure".
    const QString falha = FalhaDe([] {
        TMVQuery(QStringLiteral("update MUNICIPIO set NOME = NOME where MUNICIPIO_ID = 3550308"),
                 TMVFWDBConnection::GetInstance().GetConnection())
            .Execute();
    });
    EXPECT_TRUE(TMVExplicacaoFalha::Mensagem(falha).startsWith(Texto(OutroProcesso))) << falha.toStdString();
    // The statement that failed must not reach the user, as in the test on fixed texts above.
    EXPECT_FALSE(TMVExplicacaoFalha::Mensagem(falha).contains(QStringLiteral("update MUNICIPIO")));
}

TEST_F(TMVExplicacaoFalhaMotorTest, AConnectionCutByAnotherProcessIsCalledInterrupted)
{
    TTestDatabase db(TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No);
    TDataTestFile::OpenDefault(db.Path());
    // Proves that the connection works before it is cut, so the later failure of the same query
    // can be put down to the cut.
    TMVQuery(QStringLiteral("select count(*) from MUNICIPIO"), TMVFWDBConnection::GetInstance().GetConnection()).Open();
    // Deleting a row of mon$attachments ends that connection. The condition spares isql-fb's own,
    // which still has to commit.
    const QString outro = TDataTestFile::RunIsql(
        db.Path(), QStringLiteral("delete from mon$attachments where mon$attachment_id <> current_connection;\n"
                                  "commit;\n"));
    ASSERT_FALSE(outro.contains(QStringLiteral("Statement failed"))) << outro.toStdString();
    // The client learns of the cut when it next uses the connection, so the failure is expected
    // from this query and not from the deletion.
    const QString falha = FalhaDe([] {
        TMVQuery(QStringLiteral("select count(*) from MUNICIPIO"), TMVFWDBConnection::GetInstance().GetConnection())
            .Open();
    });
    EXPECT_TRUE(TMVExplicacaoFalha::Mensagem(falha).startsWith(Texto(Interrompida))) << falha.toStdString();
}

} // namespace
