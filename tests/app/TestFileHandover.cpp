/*
 * Checks how the main window's controller treats a file it is given, and how start-up parameters
 * are sorted into a working file, a backup or neither. The fixture ties a TViewMain and its
 * controller to a TestWorkspace whose state, path and connection each test sets before Activate()
 * where it needs them. The file then goes in through AbrirArquivoInformado() or
 * SetBackupInicial(), and the outcome is read from the workspace's opened files, the shown
 * messages or the restore wizard's file field. The parameter test at the end needs no window.
 */
#include "TestFecharModal.h"
#include "TestLumoHome.h"
#include "TestWorkspace.h"

#include <backup/TQBFWFrmBackupRestaurar.h>
#include <base/MVWindows.h>
#include <TLumoFileArgument.h>
#include <TViewMain.h>
#include <TViewMainController.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

// A file handed to the running program by a double click (directly, or by a
// later instance): a working file opens in the place of the open one, a
// backup is offered to "Restaurar Backup" already chosen, anything else is
// left alone, and nothing is opened under a window that waits for the user.
namespace {

class FileHandoverTest : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        FWindow = std::make_unique<TViewMain>();
        // The controller gets plain pointers to the window and the workspace, so both must outlive
        // it.
        FController = std::make_unique<TViewMainController>(FWindow.get(), &FWorkspace);
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp: the controller before the window it points to,
        // and both before the base class tears down.
        FController.reset();
        FWindow.reset();
        TestLumoHome::TearDown();
    }
    void Activate()
    {
        // The spy is connected before show(). wait() counts only a signal that arrives while it
        // runs, for up to five seconds, so the activation has to come from the event loop and not
        // from within show() itself.
        QSignalSpy activated(FWindow.get(), &TViewMain::FirstActivation);
        FWindow->show();
        ASSERT_TRUE(activated.wait(5000));
    }
    // Opening for writing creates an empty file with that name in the test's home folder, and the
    // full path is returned.
    QString File(const QString &name) const
    {
        const QString path = Home(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // The text of the restore wizard's file field, read when it runs; the
    // wizard is then cancelled. Empty when it did not open.
    QString RestoreWizardFile(const std::function<void()> &trigger)
    {
        // Shared with the handler, so the string stays alive even if a wizard turned up after this
        // method had returned.
        auto seen = std::make_shared<QString>();
        // Set up before trigger(), since a modal wizard keeps trigger() from returning until it is
        // closed. The text is copied before reject() ends the wizard.
        WhenModal<TQBFWFrmBackupRestaurar>([seen](TQBFWFrmBackupRestaurar *wizard) {
            *seen = wizard->EdArquivo()->text();
            wizard->reject();
        });
        trigger();
        return *seen;
    }

    // Declared before the controller that holds its address, so it is destroyed after it.
    TestWorkspace FWorkspace;
    std::unique_ptr<TViewMain> FWindow;
    std::unique_ptr<TViewMainController> FController;
};

} // namespace

TEST_F(FileHandoverTest, AWorkingFileOpensUnlessItIsTheOpenOne)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    FWorkspace.Connected = true;
    FWorkspace.Path = File(QStringLiteral("atual.rpsd"));
    Activate();
    // The upper-case ending shows that the extension is matched without regard to case.
    const QString outro = File(QStringLiteral("outro.RPSD"));

    // Being handed the file that is already open must not open it again.
    FController->AbrirArquivoInformado(FWorkspace.Path);
    EXPECT_TRUE(FWorkspace.OpenedFiles.isEmpty());

    FController->AbrirArquivoInformado(outro);
    EXPECT_EQ(FWorkspace.OpenedFiles, QStringList{outro});
    EXPECT_EQ(FWorkspace.DatabasePath(), outro);
    EXPECT_TRUE(MVWindows::ShownMessages().isEmpty());
}

TEST_F(FileHandoverTest, AFileThatComesBeforeTheFirstActivationWaitsForIt)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    FWorkspace.Path = File(QStringLiteral("atual.rpsd"));
    const QString outro = File(QStringLiteral("outro.rpsd"));
    // Before the first activation the path is only kept, so the list of opened files is still
    // empty.
    FController->AbrirArquivoInformado(outro);
    EXPECT_TRUE(FWorkspace.OpenedFiles.isEmpty());

    // The kept file must be open by the time Activate() returns, as nothing waits any further.
    Activate();
    EXPECT_EQ(FWorkspace.OpenedFiles, QStringList{outro});
    EXPECT_EQ(FWorkspace.DatabasePath(), outro);
}

TEST_F(FileHandoverTest, FilesOfOtherKindsAreLeftAlone)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    FWorkspace.Connected = true;
    FWorkspace.Path = File(QStringLiteral("atual.rpsd"));
    Activate();
    // "rpsd" alone has no dot, so it is a name and not an extension. The empty name skips Home(),
    // so that the controller gets a path that is really empty.
    for (const QString &name : {QStringLiteral("planilha.csv"), QStringLiteral("rpsd"), QStringLiteral("")}) {
        FController->AbrirArquivoInformado(name.isEmpty() ? name : Home(name));
        EXPECT_TRUE(FWorkspace.OpenedFiles.isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(MVWindows::ShownMessages().isEmpty());
}

TEST_F(FileHandoverTest, ABackupIsOfferedToTheRestoreWizardAlreadyChosen)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    FWorkspace.Connected = true;
    FWorkspace.Path = File(QStringLiteral("atual.rpsd"));
    Activate();
    // The space and the accents check that the path reaches the wizard's field unchanged.
    const QString backup = File(QStringLiteral("cópia de março.rpsk"));

    EXPECT_EQ(RestoreWizardFile([&] { FController->AbrirArquivoInformado(backup); }), backup);
    // The wizard was cancelled, so the offer alone must leave the open file in its place.
    EXPECT_TRUE(FWorkspace.OpenedFiles.isEmpty());
    EXPECT_EQ(FWorkspace.DatabasePath(), Home(QStringLiteral("atual.rpsd")));
}

TEST_F(FileHandoverTest, ABackupGivenAtStartUpIsOfferedOnceTheLastFileIsOpen)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    FWorkspace.Connected = true;
    FWorkspace.Path = File(QStringLiteral("atual.rpsd"));
    const QString backup = File(QStringLiteral("lumo.rpsk"));
    // Given before the window is shown. The activation itself then has to bring up the wizard,
    // which is why Activate() is the trigger below.
    FController->SetBackupInicial(backup);

    EXPECT_EQ(RestoreWizardFile([&] { Activate(); }), backup);
    EXPECT_TRUE(FController->JaAtiva());
}

TEST_F(FileHandoverTest, ABackupWithNoWorkingFileOpenIsExplained)
{
    Activate(); // nothing opens
    const QString backup = File(QStringLiteral("lumo.rpsk"));
    // The explanation is a message box, so its answer is queued before the call that shows it.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    FController->AbrirArquivoInformado(backup);
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Atenção"));
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.startsWith(QStringLiteral("O backup \"") + backup
                                                                   + QStringLiteral("\" não pode ser restaurado agora")))
        << MVWindows::ShownMessages().at(0).Text.toStdString();
}

TEST_F(FileHandoverTest, NothingOpensUnderAWindowThatWaitsForTheUser)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    FWorkspace.Connected = true;
    FWorkspace.Path = File(QStringLiteral("atual.rpsd"));
    Activate();
    const QString outro = File(QStringLiteral("outro.rpsd"));
    const QString backup = File(QStringLiteral("lumo.rpsk"));

    // One answer for each file: the working file and the backup are refused with a box of their
    // own.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    MVWindows::setNextAnswer(QMessageBox::Ok);
    QDialog waiting(FWindow.get());
    // A zero timer fires once exec() runs its event loop, so both files arrive while the dialog is
    // modal. It must be started before exec(), which returns only after the reject() at the end of
    // the action.
    QTimer::singleShot(0, &waiting, [&] {
        for (const QString &file : {outro, backup})
            FController->AbrirArquivoInformado(file);
        waiting.reject();
    });
    waiting.exec();

    EXPECT_TRUE(FWorkspace.OpenedFiles.isEmpty());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 2);
    for (const TMVShownMessage &message : MVWindows::ShownMessages()) {
        EXPECT_EQ(message.Title, QStringLiteral("Atenção"));
        EXPECT_TRUE(message.Text.contains(QStringLiteral("não foi aberto: conclua antes a janela")))
            << message.Text.toStdString();
    }
}

// What the command line of a double click gives: the kind of file and the
// parameters the start-up reads for its database.
TEST(FileArgument, KindPathAndTheParametersOfTheStartUp)
{
    using K = TLumoFileArgument::TKind;
    struct TCase
    {
        QStringList Parameters;
        K Kind;
        QString Path;
        // What is left for the start-up to read as its database: the parameters as given, or
        // nothing when the file is a backup.
        QStringList DatabaseParameters;
    };
    // Path() is made absolute from the current folder, while the database parameters keep the text
    // as given: "relativo.rpsd" gives cwd + "/relativo.rpsd" for the first and stays
    // "relativo.rpsd" in the second.
    const QString cwd = QDir::currentPath();
    // A backup empties the database parameters altogether, "/usuario" and "ana" included.
    // "/usuario" in first place starts like a path but counts as no file.
    const TCase cases[] = {
        {{}, K::None, QString(), {}},
        {{"/home/ana/lumo.rpsd"}, K::WorkingFile, "/home/ana/lumo.rpsd", {"/home/ana/lumo.rpsd"}},
        {{"/home/ana/LUMO.RPSD", "/usuario", "ana"}, K::WorkingFile, "/home/ana/LUMO.RPSD",
         {"/home/ana/LUMO.RPSD", "/usuario", "ana"}},
        {{"relativo.rpsd"}, K::WorkingFile, cwd + "/relativo.rpsd", {"relativo.rpsd"}},
        {{"/home/ana/março.rpsk"}, K::Backup, "/home/ana/março.rpsk", {}},
        {{"/home/ana/copia.RPSK", "/usuario", "ana"}, K::Backup, "/home/ana/copia.RPSK", {}},
        // Anything else stays with the start-up, which tells the user it is no database.
        {{"/home/ana/planilha.csv"}, K::None, QString(), {"/home/ana/planilha.csv"}},
        {{"/usuario", "ana"}, K::None, QString(), {"/usuario", "ana"}},
    };
    for (const TCase &c : cases) {
        const TLumoFileArgument argument = TLumoFileArgument::FromParameters(c.Parameters);
        // The joined parameters name the failing case in the output.
        const std::string name = c.Parameters.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(argument.Kind(), c.Kind) << name;
        EXPECT_EQ(argument.Path(), c.Path) << name;
        EXPECT_EQ(TLumoFileArgument::DatabaseParameters(c.Parameters), c.DatabaseParameters) << name;
    }
}
