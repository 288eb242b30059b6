// "Abrir do Servidor": the fields give the server's notation, the
// connection test tells in Portuguese what went wrong, the password is kept
// protected and a cancel gives the previous login back.
#include "TestLumoHome.h"

#include <TMVFWDBServerLogin.h>
#include <base/TMVFrmAguarde.h>
#include <servidor/TFrmAbrirServidor.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

namespace {

// The login lives in static state shared by the whole process, so it is emptied before and after
// each test. The two environment variables are unset as well, which keeps settings of the machine
// running the tests out of the results.
class AbrirServidor : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        qunsetenv(TMVFWDBServerLogin::UserVariable);
        qunsetenv(TMVFWDBServerLogin::PasswordVariable);
        TMVFWDBServerLogin::SetUserName(QString());
        TMVFWDBServerLogin::SetStoredPassword(QString());
    }
    void TearDown() override
    {
        // The login is cleared before the base class takes its own environment down, the reverse
        // of the order in SetUp.
        TMVFWDBServerLogin::SetUserName(QString());
        TMVFWDBServerLogin::SetStoredPassword(QString());
        TestLumoHome::TearDown();
    }

    TQBFWMain FMain;
};

// Counts the turns of the event loop (a timer every 20 ms) and, once the
// waiting window has been up for `turns` of them, presses its "&Cancelar".
class TCancelaAposVoltas
{
public:
    // Ticks count only while a waiting window exists, so the time before it appears does not
    // matter. With turns at 10 and a tick every 20 ms, the click comes after roughly 200 ms of
    // waiting. If the wait blocked the event loop, the timer would never fire and nothing would
    // press the button.
    explicit TCancelaAposVoltas(int turns)
    {
        // The lambda captures this without a context object; that holds because FTimer is a member
        // and the connection ends with it.
        QObject::connect(&FTimer, &QTimer::timeout, [this, turns] {
            TMVFrmAguarde *waiting = TMVFrmAguarde::Atual();
            if (!waiting)
                return;
            // Equality rather than "at least" makes the click happen once, even if the window
            // stays up for further ticks.
            if (++FTurnsWhileWaiting == turns)
                waiting->BtnCancelar()->click();
        });
        FTimer.start(20);
    }
    int TurnsWhileWaiting() const { return FTurnsWhileWaiting; }

private:
    QTimer FTimer;
    int FTurnsWhileWaiting = 0;
};

// Searches every recorded message for the text as a substring, so a test can name just the part it
// cares about.
bool Shown(const QString &text)
{
    for (const TMVShownMessage &m : MVWindows::ShownMessages())
        if (m.Text.contains(text))
            return true;
    return false;
}

} // namespace

TEST_F(AbrirServidor, FieldsGiveTheServersNotationAndMissingOnesAreNamed)
{
    TFrmAbrirServidor dialog(FMain);
    // SetUp left no user name configured, so this is the default the dialog offers.
    EXPECT_EQ(dialog.EdtUsuario()->text(), QStringLiteral("SYSDBA"));
    // The blanks around the name must be gone from the address expected below.
    dialog.EdtServidor()->setText(QStringLiteral(" srv-escritorio "));
    dialog.EdtBanco()->setText(QStringLiteral("/dados/lumo.rpsd"));
    EXPECT_EQ(dialog.Endereco(), QStringLiteral("srv-escritorio:/dados/lumo.rpsd"));
    // A port goes between host and path after a slash; with the field empty, as above, the slash
    // is left out too.
    dialog.EdtPorta()->setText(QStringLiteral("3051"));
    EXPECT_EQ(dialog.Endereco(), QStringLiteral("srv-escritorio/3051:/dados/lumo.rpsd"));

    dialog.EdtBanco()->clear();
    // The answer is set before accept(), because the message about the missing database is raised
    // inside that call.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Shown(QStringLiteral("Informe o banco de dados no servidor")));
}

TEST_F(AbrirServidor, ConnectionTestToNoServerSaysSoAndTheOpenFileStays)
{
    WithDatabase();
    // Noted before the attempt, to prove afterwards that the working connection still points at
    // the same file.
    const QString aberto = TMVFWDBConnection::GetInstance().GetConnection().databaseName();
    TFrmAbrirServidor dialog(FMain);
    dialog.EdtServidor()->setText(QStringLiteral("127.0.0.1"));
    // Nothing normally listens on port 1 of the local machine, so the attempt fails without
    // needing a network.
    dialog.EdtPorta()->setText(QStringLiteral("1"));
    dialog.EdtBanco()->setText(QStringLiteral("/dados/lumo.rpsd"));
    dialog.EdtSenha()->setText(QStringLiteral("senha-do-servidor"));
    dialog.BtnTestar()->click();
    EXPECT_TRUE(dialog.Resultado().startsWith(QStringLiteral("Não foi possível conectar ao servidor de banco de dados.")))
        << dialog.Resultado().toStdString();
    // The failure text is shown to the user, so it must not repeat the password that was typed.
    EXPECT_FALSE(dialog.Resultado().contains(QStringLiteral("senha-do-servidor")));
    EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
    EXPECT_EQ(TMVFWDBConnection::GetInstance().GetConnection().databaseName(), aberto);
}

TEST_F(AbrirServidor, PasswordIsKeptProtectedAndCancelGivesThePreviousLoginBack)
{
    TMVFWDBServerLogin::SetUserName(QStringLiteral("ANA"));
    TMVFWDBServerLogin::SetStoredPassword(QStringLiteral("ENC1:guardada"));
    {
        // The inner block destroys this dialog before the cancel case builds its own, so the two
        // share only the static login.
        TFrmAbrirServidor dialog(FMain);
        EXPECT_EQ(dialog.EdtUsuario()->text(), QStringLiteral("ANA"));
        EXPECT_TRUE(dialog.EdtSenha()->text().isEmpty()); // never shown
        dialog.EdtServidor()->setText(QStringLiteral("srv"));
        dialog.EdtBanco()->setText(QStringLiteral("lumo"));
        dialog.EdtUsuario()->setText(QStringLiteral("BETO"));
        dialog.EdtSenha()->setText(QStringLiteral("nova-senha"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(TMVFWDBServerLogin::ConfiguredUserName(), QStringLiteral("BETO"));
        // Two checks are needed: the prefix shows that the stored form is the protected one, and
        // the next line that the typed text is not simply placed behind it.
        EXPECT_TRUE(TMVFWDBServerLogin::StoredPassword().startsWith(QStringLiteral("ENC1:")));
        EXPECT_FALSE(TMVFWDBServerLogin::StoredPassword().contains(QStringLiteral("nova-senha")));
    }
    // The accepted dialog replaced the login with BETO's, so ANA's is put back as the state the
    // cancel must return to.
    TMVFWDBServerLogin::SetUserName(QStringLiteral("ANA"));
    TMVFWDBServerLogin::SetStoredPassword(QStringLiteral("ENC1:guardada"));
    TFrmAbrirServidor dialog(FMain);
    dialog.EdtServidor()->setText(QStringLiteral("127.0.0.1"));
    dialog.EdtPorta()->setText(QStringLiteral("1"));
    dialog.EdtBanco()->setText(QStringLiteral("lumo"));
    dialog.EdtUsuario()->setText(QStringLiteral("BETO"));
    dialog.EdtSenha()->setText(QStringLiteral("outra"));
    dialog.BtnTestar()->click(); // sets the login for the test
    dialog.reject();
    // The test click had already put BETO's login in place, so finding ANA here shows that
    // reject() restores the old values instead of merely leaving them alone.
    EXPECT_EQ(TMVFWDBServerLogin::ConfiguredUserName(), QStringLiteral("ANA"));
    EXPECT_EQ(TMVFWDBServerLogin::StoredPassword(), QStringLiteral("ENC1:guardada"));
}

// A server that takes the connection and never answers (a listening socket
// nobody serves): the connection test and the opening wait behind the
// waiting window, the event loop keeps turning, and "&Cancelar" ends the
// wait at once with nothing opened and the open file untouched.
TEST_F(AbrirServidor, AServerThatNeverAnswersLeavesTheWindowAliveAndCancelEndsTheWait)
{
    WithDatabase();
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    // Both the connection's file name and the main object's current database are noted, since an
    // abandoned opening could disturb either of them.
    const QString aberto = registry.GetConnection().databaseName();
    const QString atual = TQBFWMain::CurrentDatabase();
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    mudo.pauseAccepting(); // the system completes the handshake; nobody ever answers

    TFrmAbrirServidor dialog(FMain);
    dialog.EdtServidor()->setText(QStringLiteral("127.0.0.1"));
    // The port is the one the system gave the listening socket, so the test does not depend on a
    // fixed number being free.
    dialog.EdtPorta()->setText(QString::number(mudo.serverPort()));
    dialog.EdtBanco()->setText(QStringLiteral("/dados/lumo.rpsd"));
    dialog.EdtSenha()->setText(QStringLiteral("senha-do-servidor"));
    {
        // Each wait gets its own canceller. The counter never goes back to zero, so one reused for
        // the second wait would already be past 10 and would never press the button.
        TCancelaAposVoltas cancela(10);
        dialog.BtnTestar()->click();
        // At least 10 rather than exactly 10, as the timer may tick again between the click and
        // the closing of the window.
        EXPECT_GE(cancela.TurnsWhileWaiting(), 10);
    }
    EXPECT_EQ(dialog.Resultado(), QStringLiteral("Teste cancelado."));
    // A waiting window left behind would also make the next canceller start counting too early.
    EXPECT_EQ(TMVFrmAguarde::Atual(), nullptr);

    {
        TCancelaAposVoltas cancela(10);
        // The same silent server, now through the real opening: the cancel has to come back as a
        // failed outcome with its own message.
        const TQBFWOutcome outcome = FMain.AbrirArquivo(dialog.Endereco());
        EXPECT_GE(cancela.TurnsWhileWaiting(), 10);
        EXPECT_FALSE(outcome.Ok);
        EXPECT_EQ(outcome.Message,
                  QStringLiteral("A conexão com o servidor de banco de dados foi cancelada. Nada foi aberto."));
    }
    EXPECT_EQ(TQBFWMain::CurrentDatabase(), atual);
    EXPECT_TRUE(registry.IsConnected());
    EXPECT_EQ(registry.GetConnection().databaseName(), aberto);
    // A cancelled attempt must not leave a connection registered under either of these names.
    EXPECT_FALSE(registry.HasConnection(QStringLiteral("teste-conexao")));
    EXPECT_FALSE(registry.HasConnection(QStringLiteral("probe")));
}
