// The restore wizard and its main-window command, on real working files.
#include "TestLumoHome.h"
#include "TestMainWindowHarness.h"

#include <TMVBackup.h>
#include <TQBFWBackupLib.h>
#include <backup/TQBFWFrmBackupRestaurar.h>
#include <TViewMain.h>
#include <TViewMainActions.h>
#include <TViewMainController.h>
#include <TViewMainWorkspace.h>
#include <competencia/TCompetenciaAtual.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

// Tests call WithBackup themselves; it leaves the open file and the backup different on purpose,
// with two competences against one, so a count tells which of them is in use.
class RestoreScreen : public TestLumoHome
{
protected:
    // A working file with one competence remembered as the last one, and a
    // backup of it; a second competence is added after the backup.
    void WithBackup()
    {
        WithDatabase();
        FRegistro = RegistrosValidos(1).value(0);
        FPrimeira = NovaCompetencia(FRegistro, QStringLiteral("OPERADORA ALFA SAUDE"), QStringLiteral("2024/01"));
        // Selected before the backup is made, so that the backup also remembers this competence as
        // the last one.
        ASSERT_TRUE(TCompetenciaAtual().Selecionar(FPrimeira));
        TMVApplication &app = TMVApplication::GetInstance();
        app.SetVar(QStringLiteral("Operadora_ID"), FRegistro);
        FBackup = Home(QStringLiteral("antes.rpsk"));
        // With these arguments the database is the source and FBackup the target. The competence
        // 2024/02 is added after this line, so the backup does not have it.
        ASSERT_TRUE(TMVBackup(app.GetVarText(QStringLiteral("nome_banco_dados")), app.ProductKey(), FBackup).Backup());
        NovaCompetencia(FRegistro, QStringLiteral("OPERADORA ALFA SAUDE"), QStringLiteral("2024/02"));
        ASSERT_EQ(Valor(QStringLiteral("select count(*) from OperadoraCompetencia")), QStringLiteral("2"));
    }

    QString FRegistro;
    int FPrimeira = 0;
    QString FBackup;
};

TEST_F(RestoreScreen, TheMainWindowCommandRestoresTheBackupAndLoadsItsCompetence)
{
    WithBackup();
    MainWindow main;
    main.Activate();
    ASSERT_TRUE(main.Controller.SelecionouOperadora());
    // Kept before the restore, as the success message must name this same path as the restored
    // file.
    const QString aberto = TMVApplication::GetInstance().GetVarText(QStringLiteral("nome_banco_dados"));
    const QString backup = FBackup;
    // Set up before the trigger below, which blocks while the wizard is open; the handler then
    // works the wizard from inside that wait.
    WhenModal<TQBFWFrmBackupRestaurar>([&backup](TQBFWFrmBackupRestaurar *wizard) {
        EXPECT_TRUE(wizard->EdArquivo()->text().isEmpty());
        wizard->EdArquivo()->setText(backup);
        wizard->BtnProximo()->click();
        // Queued right before the click that finishes the restore, since the success message
        // appears within it.
        MVWindows::setNextAnswer(QMessageBox::Ok); // "Backup Restaurado"
        wizard->BtnConcluir()->click();
    });
    main.Action("alBackupRestaurar")->trigger();
    EXPECT_EQ(ShownText(QStringLiteral("Backup Restaurado")),
              QStringLiteral("O arquivo de backup foi restaurado com sucesso.\r\n\r\nBackup: ") + backup
                  + QStringLiteral("\r\n\r\nRestaurado: ") + aberto);
    EXPECT_TRUE(main.Workspace.IsConnected());
    // The count falls from 2 to 1, which shows that the data now comes from the backup and not
    // from the file as it was.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OperadoraCompetencia")), QStringLiteral("1"));
    // The competence loaded after the restore is the one remembered in the backup.
    EXPECT_EQ(TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")),
              QString::number(FPrimeira));
    EXPECT_TRUE(main.Controller.SelecionouOperadora());
    // A queued answer left over would mean that an expected message did not appear.
    EXPECT_EQ(MVWindows::PendingAnswers(), 0);
}

TEST_F(RestoreScreen, NextRefusesMissingOrForeignFiles)
{
    WithBackup();
    // The zip file really exists, though empty, so its refusal does not come from a missing file.
    QFile zip(Home(QStringLiteral("copia.zip")));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.close();
    struct Case
    {
        const char *Name;
        QString File;
        QString Title;
    };
    // The three titles differ, so each case shows which check stopped it: no name, a wrong
    // extension, or a file that is not there.
    const Case cases[] = {
        {"empty", QString(), QStringLiteral("Arquivo não informado")},
        {"other extension", Home(QStringLiteral("copia.zip")), QStringLiteral("Arquivo não encontrado")},
        {"missing", Home(QStringLiteral("nenhum.rpsk")), QStringLiteral("Arquivo inexistente")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        MVWindows::ClearShownMessages();
        auto wizard = std::make_unique<TQBFWFrmBackupRestaurar>();
        wizard->SetFreeOnExit(false);
        wizard->EdArquivo()->setText(c.File);
        MVWindows::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(wizard->Proximo());
        // Page 0 is where the file is chosen; a refusal must not move the wizard on.
        EXPECT_EQ(wizard->PaginaAtual(), 0);
        ASSERT_FALSE(MVWindows::ShownMessages().isEmpty());
        EXPECT_EQ(MVWindows::ShownMessages().last().Title, c.Title);
    }
    EXPECT_EQ(MVWindows::PendingAnswers(), 0);
}

TEST_F(RestoreScreen, AFileThatIsNotABackupIsToldAndTheOpenFileStaysAsItWas)
{
    WithBackup();
    // The file exists and has the right extension, so Proximo accepts it. Its content is looked at
    // when Concluir tries to unpack it.
    const QString falso = Home(QStringLiteral("falso.rpsk"));
    QFile file(falso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("isto não é um backup");
    file.close();
    auto wizard = std::make_unique<TQBFWFrmBackupRestaurar>();
    wizard->SetFreeOnExit(false);
    wizard->EdArquivo()->setText(falso);
    ASSERT_TRUE(wizard->Proximo());
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(wizard->Concluir());
    EXPECT_TRUE(ShownText(QStringLiteral("Erro ao Restaurar Backup"))
                    .startsWith(QStringLiteral("Não foi possível descompactar o arquivo")))
        << ShownText(QStringLiteral("Erro ao Restaurar Backup")).toStdString();
    // The wizard stays on its second page with the button enabled, so the user can try again or
    // leave.
    EXPECT_EQ(wizard->PaginaAtual(), 1);
    EXPECT_TRUE(wizard->BtnConcluir()->isEnabled());
    // The failed restore must leave the connection open and both competences in place; a count of
    // 1 or an error here would mean that the open file had been touched.
    EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OperadoraCompetencia")), QStringLiteral("2"));
}

} // namespace
