#include "TSafetyChild.h"
#include "TSafetyKit.h"

#include "EMVException.h"
#include "TMVApplication.h"
#include "TMVBackup.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBFileLock.h"
#include "TQBFWAppFolder.h"
#include "TQBFWMain.h"
#include "TQBFWManutencao.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

// Operations that replace or rewrite a working file refuse to while another
// process (here a helper holding it open as the programs do) has the file
// open, and say so; the file stays byte for byte as it was. Once the other
// process lets go, the same operation goes through.
namespace {

QByteArray Digest(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class SafetyExclusive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv(TQBFWAppFolder::HomeVariable, QFile::encodeName(FKit.Folder()));
        TMVApplication::GetInstance().SetProductKey(QStringLiteral("lumo"));
        TMVApplication::GetInstance().SetProductName(QStringLiteral("LUMO"));
        FWorking = FKit.MakeWorkingFile(QStringLiteral("trabalho.rpsd"));
        FBackup = FKit.FilePath(QStringLiteral("copia.rpsk"));
        ASSERT_EQ(FKit.Cli({QStringLiteral("--db"), FWorking, QStringLiteral("backup"), FBackup}).ExitCode, 0);
        FOther = FKit.FilePath(QStringLiteral("outro.rpsd"));
        ASSERT_EQ(FKit.Cli({QStringLiteral("criar-banco"), FOther}).ExitCode, 0);
    }

    void TearDown() override
    {
        TMVFWDBConnection::GetInstance().DisconnectAll();
        qunsetenv(TQBFWAppFolder::HomeVariable);
    }

    struct TCase
    {
        const char *Name;
        QString Refusal; // how the message begins
        std::function<QString()> Run; // the message of the refusal, empty when done
    };

    QList<TCase> Cases()
    {
        const auto maintenance = [this](TQBFWManutencao::TOperacao operacao) {
            const TQBFWManutencao::TResultado resultado = TQBFWManutencao::Executar(FWorking, operacao);
            return resultado.Final.Ok ? QString() : resultado.Final.Message;
        };
        return {
            {"restaurar", QStringLiteral("Não é possível restaurar o backup: o banco de dados"),
             [this] {
                 try {
                     TMVBackup(FBackup, QStringLiteral("lumo"), FWorking).Restore();
                     return QString();
                 } catch (const EMVException &e) {
                     return e.message();
                 }
             }},
            {"compactar", QStringLiteral("Não é possível compactar o banco de dados: o banco de dados"),
             [maintenance] { return maintenance(TQBFWManutencao::TOperacao::Compactar); }},
            {"reparar", QStringLiteral("Não é possível reparar o banco de dados: o banco de dados"),
             [maintenance] { return maintenance(TQBFWManutencao::TOperacao::Reparar); }},
            {"novo", QStringLiteral("Não é possível substituir o arquivo: o banco de dados"),
             [this] {
                 const TQBFWOutcome outcome = TQBFWMain().NovoArquivo(FWorking);
                 return outcome.Ok ? QString() : outcome.Message;
             }},
            {"salvar-como", QStringLiteral("Não é possível salvar o banco de dados sobre esse arquivo: o banco de dados"),
             [this] {
                 TQBFWMain main;
                 if (!main.AbrirArquivo(FOther).Ok)
                     return QStringLiteral("<could not open the other file>");
                 const TQBFWOutcome outcome = main.SalvarComo(FWorking);
                 TMVFWDBConnection::GetInstance().Disconnect();
                 return outcome.Ok ? QString() : outcome.Message;
             }},
        };
    }

    TSafetyKit FKit;
    QString FWorking;
    QString FBackup;
    QString FOther;
};

TEST_F(SafetyExclusive, EachOperationIsRefusedWhileAnotherProcessHasTheFileOpen)
{
    QString said;
    auto holder = TSafetyChild::Hold(FWorking, said);
    ASSERT_EQ(said, QStringLiteral("pronto"));
    const QByteArray before = Digest(FWorking);
    for (const TCase &c : Cases()) {
        const QString message = c.Run();
        EXPECT_TRUE(message.contains(c.Refusal)) << c.Name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("está aberto em outro processo"))) << c.Name;
        EXPECT_EQ(Digest(FWorking), before) << c.Name << " changed the file";
        EXPECT_EQ(holder->state(), QProcess::Running) << c.Name;
    }
    TSafetyChild::Release(*holder);
    EXPECT_EQ(holder->exitCode(), 0);

    // Alone on the file, each goes through.
    for (const TCase &c : Cases())
        EXPECT_EQ(c.Run(), QString()) << c.Name;
    EXPECT_EQ(TSafetyKit::Gfix(FWorking).Out, QString());
}

// The other way round: while an operation holds the file exclusively, no
// other process connects, and it is told why.
TEST_F(SafetyExclusive, NoProcessConnectsWhileAnOperationHoldsTheFile)
{
    {
        const TMVFWDBFileLock::THandle exclusive =
            TMVFWDBFileLock::Exclusive(FWorking, QStringLiteral("restaurar o backup"));
        ASSERT_TRUE(exclusive);
        QString said;
        auto refused = TSafetyChild::Hold(FWorking, said);
        EXPECT_TRUE(said.contains(QStringLiteral("está em uso exclusivo por outro processo"))) << said.toStdString();
        const auto cli = FKit.Cli({QStringLiteral("--db"), FWorking, QStringLiteral("competencia"), QStringLiteral("listar")});
        EXPECT_EQ(cli.ExitCode, 2);
        EXPECT_TRUE(cli.Err.contains(QStringLiteral("está em uso exclusivo por outro processo"))) << cli.Err.toStdString();
    }
    QString said;
    auto holder = TSafetyChild::Hold(FWorking, said);
    EXPECT_EQ(said, QStringLiteral("pronto"));
    TSafetyChild::Release(*holder);
}

// Two connections of one process on one file, and an exclusive operation of
// that same process: nothing stands in its way (it closes them itself).
TEST_F(SafetyExclusive, TheProcessOwnConnectionsDoNotBlockItsOperation)
{
    TQBFWMain main;
    ASSERT_TRUE(main.AbrirArquivo(FWorking).Ok);
    const TMVFWDBFileLock::THandle shared = TMVFWDBFileLock::Shared(FWorking);
    TMVBackup restore(FBackup, QStringLiteral("lumo"), FWorking);
    EXPECT_NO_THROW(restore.Restore());
    EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
    // Still held by this process after the restore: another one cannot take it.
    QString said;
    auto holder = TSafetyChild::Hold(FWorking, said);
    EXPECT_EQ(said, QStringLiteral("pronto")) << "a shared holder is welcome";
    const auto restoreElsewhere = FKit.Cli({QStringLiteral("--db"), FWorking, QStringLiteral("restaurar"), FBackup});
    EXPECT_EQ(restoreElsewhere.ExitCode, 2);
    EXPECT_TRUE(restoreElsewhere.Err.contains(QStringLiteral("está aberto em outro processo")))
        << restoreElsewhere.Err.toStdString();
    TSafetyChild::Release(*holder);
}

} // namespace
