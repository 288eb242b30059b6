/*
 * Drives the main window through its controller and checks what the user would see: enabled
 * commands, visible areas, header, hosted screen and messages. The workspace given to the
 * controller plays the database side: a test sets its state and answers beforehand and reads its
 * counters afterwards. Building the window and showing it are separate steps, because the
 * controller opens its starting state on the first activation, so whatever that should find must
 * be set before Activate. Later steps go through menu commands, tree nodes or direct calls to the
 * controller. Replaced screens are deleted through the event queue, which some tests therefore
 * empty by hand.
 */
#include "TestWorkspace.h"

#include <base/MVWindows.h>
#include <TLumoInfoBar.h>
#include <TLumoStatusPanel.h>
#include <TMVApplication.h>
#include <inicio/TQBFWFrmPaginaInicial.h>
#include <TViewMain.h>
#include <TViewMainActions.h>
#include <TViewMainController.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The main window with its controller, shown offscreen and first-activated.
class MainWindowTest : public ::testing::Test
{
protected:
    // Builds the window but does not show it, which leaves each test room to prepare FWorkspace or
    // the window's size before it calls Activate.
    void SetUp() override
    {
        MVWindows::clearTestAnswers();
        MVWindows::ClearShownMessages();
        TMVApplication::GetInstance().SetProductName(QStringLiteral("LUMO"));
        FWindow = std::make_unique<TViewMain>();
        FController = std::make_unique<TViewMainController>(FWindow.get(), &FWorkspace);
    }

    // The signal comes from the event loop and not from within show(), so a spy created just after
    // show() still catches it; the test gives it two seconds.
    void Activate()
    {
        FWindow->show();
        QSignalSpy activated(FWindow.get(), &TViewMain::FirstActivation);
        ASSERT_TRUE(activated.wait(2000));
    }

    // The controller goes first because it was given a plain pointer to the window. Objects handed
    // to deleteLater are then destroyed here, so that none reaches into the next test.
    void TearDown() override
    {
        FController.reset();
        FWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QAction *Action(const char *name) const { return FWindow->Actions().Action(QString::fromLatin1(name)); }

    // The screen the content panel hosts, or null.
    QWidget *HostedScreen() const
    {
        // Only direct children count, since the widgets inside a screen are not screens
        // themselves.
        const auto children = FWindow->ContentPanel()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QWidget *visible = nullptr;
        for (QWidget *w : children) {
            // isHidden looks at the widget's own state, so the result does not depend on whether
            // the panel around it is on show.
            if (!w->isHidden()) {
                EXPECT_EQ(visible, nullptr) << "only one screen at a time";
                visible = w;
            }
        }
        return visible;
    }

    // Declared before the controller, which is given its address and must not outlive it.
    TestWorkspace FWorkspace;
    std::unique_ptr<TViewMain> FWindow;
    std::unique_ptr<TViewMainController> FController;
};

// These tables sort the commands by the state they depend on; a command added to the window
// belongs in the one whose rule it follows. The commands here are available in any state.
const char *const AlwaysEnabled[] = {"alNovo", "alAbrir", "alAbrirServidor", "alSair", "alAjuda", "alFaleConosco", "alSuporteRemoto",
                                     "alSobre"};
// Follow the open database, whether or not a competence is selected.
const char *const NeedDatabase[] = {"alFechar", "alSalvarComo", "alSelecionarOperadora"};
// Follow the connection reported by the workspace, which the state test varies apart from the
// database flag.
const char *const NeedConnection[] = {"alBackup", "alBackupRestaurar"};
// Need a selected competence; an open database alone is not enough.
const char *const NeedCompetence[] = {"alValidarDados", "alGerarArquivoXML", "alImportarMovimento",
                                      "alImportarPrestador", "alImportarPlano", "alProporMovimentos",
                                      "alMovimentoExcluir",
                                      "alRelMovimentoPeriodo", "alRelPrestadorServico", "alRelPlanos",
                                      "alBackupFazer", "alBackupConfigurar", "alBDManutencao", "alCalculadora",
                                      "alOpcao"};

} // namespace

TEST_F(MainWindowTest, StateRulesGiveEachCommandItsAvailability)
{
    struct Case
    {
        bool Database;
        bool Selected;
        bool Connected;
    };
    // The last two cases pull the flags apart: a connection without a database, then a database
    // and a competence without a connection. A command tied to the wrong flag would pass the first
    // three cases and fail there.
    const Case cases[] = {
        {false, false, false}, {true, false, true}, {true, true, true}, {false, false, true}, {true, true, false},
    };
    Activate();
    // The same window runs through the cases in turn, so commands are seen going off again as well
    // as coming on.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "database " << c.Database << " selected " << c.Selected << " connected "
                                        << c.Connected);
        // The connection is not passed to HabilitarInterface but read from the workspace, so it
        // has to be set before the call.
        FWorkspace.Connected = c.Connected;
        FWorkspace.Path = QStringLiteral("/dados/Lumo.rpsd");
        FController->HabilitarInterface(c.Database, c.Selected);
        for (const char *name : AlwaysEnabled)
            EXPECT_TRUE(Action(name)->isEnabled()) << name;
        for (const char *name : NeedDatabase)
            EXPECT_EQ(Action(name)->isEnabled(), c.Database) << name;
        for (const char *name : NeedConnection)
            EXPECT_EQ(Action(name)->isEnabled(), c.Connected) << name;
        for (const char *name : NeedCompetence)
            EXPECT_EQ(Action(name)->isEnabled(), c.Selected) << name;
        EXPECT_EQ(FWindow->MainArea()->isVisible(), c.Selected);
        EXPECT_EQ(FWindow->InfoBar()->isVisible(), c.Selected);
        EXPECT_FALSE(Action("alVerificarAtualizacao")->isVisible()); // the update check is hidden
        // The path needs both flags: the second and third cases show it, while the last shows "Não
        // selecionado" although its database flag is true.
        EXPECT_EQ(FWindow->StatusDatabase()->Text(),
                  c.Database && c.Connected ? QStringLiteral("/dados/Lumo.rpsd") : QStringLiteral("Não selecionado"));
    }
}

TEST_F(MainWindowTest, FirstActivationWithNothingOpenHidesTheWorkingArea)
{
    // FWorkspace is left as constructed, so the first activation finds nothing to open.
    Activate();
    EXPECT_TRUE(FController->JaAtiva());
    // At least one close is asked for; the exact number is left open.
    EXPECT_GE(FWorkspace.CloseCount, 1);
    EXPECT_EQ(TMVApplication::GetInstance().GetVarText(QStringLiteral("operadoracompetencia_id")),
              QStringLiteral("0"));
    EXPECT_EQ(TMVApplication::GetInstance().GetVarText(QStringLiteral("Operadora_ID")), QString());
    EXPECT_FALSE(FWindow->MainArea()->isVisible());
    EXPECT_FALSE(FWindow->InfoBar()->isVisible());
    EXPECT_EQ(FWindow->StatusDatabase()->Text(), QStringLiteral("Não selecionado"));
    // The top-level nodes are there even while the area around them is hidden; other tests pick
    // them by index.
    EXPECT_EQ(FWindow->Tree()->topLevelItemCount(), 4);
    EXPECT_TRUE(FWindow->windowTitle().startsWith(QStringLiteral("MERIDOV LUMO (")));
    EXPECT_EQ(Action("alSobre")->text(), QStringLiteral("&Sobre o MERIDOV LUMO"));
    EXPECT_EQ(Action("alAjuda")->text(), QStringLiteral("Aj&uda do MERIDOV LUMO"));
}

TEST_F(MainWindowTest, FirstActivationWithACompetenceShowsTheStartPageOfTheHomeNode)
{
    // Must come before Activate, as the first activation is what takes up this state.
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    FWorkspace.Path = QStringLiteral("/tmp/x.rpsd");
    Activate();
    EXPECT_TRUE(FWindow->MainArea()->isVisible());
    EXPECT_EQ(FWindow->HeaderText(), QStringLiteral(" Página Inicial"));
    EXPECT_NE(qobject_cast<TQBFWFrmPaginaInicial *>(HostedScreen()), nullptr);
    EXPECT_EQ(FWindow->StatusDatabase()->Text(), QStringLiteral("/tmp/x.rpsd"));
}

// With LUMO_SCREENSHOT_DIR set, the window in its working state is saved
// there as a picture (for looking at it; nothing is compared).
TEST_F(MainWindowTest, WorkingStateShowsTreeInformationBarAndHeader)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    FWorkspace.Path = QStringLiteral("/home/usuario/lumo.rpsd");
    FWindow->resize(1280, 720);
    Activate();
    // The bar is filled directly with text already formatted, so this checks what it displays and
    // not how values are converted; the loading test does that.
    FWindow->InfoBar()->SetValues(QStringLiteral("12345-6"), QStringLiteral("OPERADORA DE SAÚDE EXEMPLO LTDA"),
                                  QStringLiteral("12.345.678/0001-95"), QStringLiteral("2024/01"),
                                  QStringLiteral("01"));
    // Making a node current is enough to change the header, which puts a space before the node's
    // caption.
    FWindow->Tree()->setCurrentItem(FWindow->Tree()->topLevelItem(2)->child(0));
    EXPECT_TRUE(FWindow->Tree()->isVisible());
    EXPECT_TRUE(FWindow->InfoBar()->isVisible());
    EXPECT_EQ(FWindow->InfoBar()->Nome(), QStringLiteral("OPERADORA DE SAÚDE EXEMPLO LTDA"));
    EXPECT_EQ(FWindow->HeaderText(), QStringLiteral(" Inclusão"));
    const QString folder = qEnvironmentVariable("LUMO_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // Lets pending layout and painting finish, so that the picture shows the final state.
        QCoreApplication::processEvents();
        EXPECT_TRUE(FWindow->grab().save(folder + QStringLiteral("/main-working.png"), "PNG"));
    }
}

TEST_F(MainWindowTest, SelectingANodeReplacesTheScreenAndTheHeader)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    Activate();
    // A QPointer becomes null when its widget is destroyed, which lets the test tell a deleted
    // screen from one that is only hidden.
    QPointer<QWidget> first = HostedScreen();
    ASSERT_TRUE(first);

    QTreeWidget *tree = FWindow->Tree();
    tree->setCurrentItem(tree->topLevelItem(1)); // "Cadastral"
    // No event loop runs between these lines, so the deferred deletion of the old screen has to be
    // carried out by hand before it can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FWindow->HeaderText(), QStringLiteral(" Cadastral"));
    EXPECT_TRUE(first.isNull());
    // This node also shows a start page, but a new one: the first has just been found destroyed.
    EXPECT_NE(qobject_cast<TQBFWFrmPaginaInicial *>(HostedScreen()), nullptr);
    EXPECT_TRUE(FWindow->MainArea()->isEnabled());

    tree->setCurrentItem(tree->topLevelItem(2)->child(0)); // "Inclusão", its screen not in this build
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FWindow->HeaderText(), QStringLiteral(" Inclusão"));
    // A node whose screen is absent still gets something in the panel instead of leaving it empty.
    EXPECT_NE(HostedScreen(), nullptr);
}

TEST_F(MainWindowTest, FecharLeavesOnlyTheFileAndHelpCommands)
{
    // Starts from the fullest state, so each command expected to be off below was on before.
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    Activate();
    ASSERT_TRUE(FWindow->MainArea()->isVisible());
    Action("alFechar")->trigger();
    EXPECT_FALSE(FWorkspace.Connected);
    EXPECT_FALSE(FWindow->MainArea()->isVisible());
    EXPECT_FALSE(FWindow->InfoBar()->isVisible());
    for (const char *name : NeedDatabase)
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    for (const char *name : NeedCompetence)
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    for (const char *name : AlwaysEnabled)
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    EXPECT_EQ(FWindow->StatusDatabase()->Text(), QStringLiteral("Não selecionado"));
}

TEST_F(MainWindowTest, SairAsksTheReminderOnlyWithADatabaseAndStaysWhenItIsCancelled)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    Activate();
    // Stands for the user cancelling the reminder: Sair then returns false and leaves window and
    // connection as they were.
    FWorkspace.ExitAnswer = false;
    EXPECT_FALSE(FController->Sair());
    EXPECT_EQ(FWorkspace.ExitQuestions, 1);
    EXPECT_TRUE(FWorkspace.Connected);
    EXPECT_TRUE(FWindow->isVisible());
    EXPECT_TRUE(FWindow->MainArea()->isVisible());

    // Without a connection there is nothing to be reminded of, so the count stays at 1 and the
    // window closes straight away, even though ExitAnswer is still false.
    FWorkspace.Connected = false;
    EXPECT_TRUE(FController->Sair());
    EXPECT_EQ(FWorkspace.ExitQuestions, 1);
    EXPECT_FALSE(FWindow->isVisible());
}

TEST_F(MainWindowTest, MenusAndToolBarHoldTheCommandsInOrder)
{
    QStringList menus;
    for (QAction *menu : FWindow->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&Arquivo", "M&ovimento", "&Dados", "&Relatórios", "Ferra&mentas", "Aj&uda"}));

    // Separators are noted as "|", so the grouping is checked along with the order. Object names
    // are compared because they do not change with the captions.
    QStringList arquivo;
    for (QAction *item : FWindow->menuBar()->actions().at(0)->menu()->actions())
        arquivo << (item->isSeparator() ? QStringLiteral("|") : item->objectName());
    EXPECT_EQ(arquivo,
              (QStringList{"alNovo", "alAbrir", "alAbrirServidor", "alFechar", "|", "alSalvarComo", "|", "alSair"}));

    QToolBar *toolbar = FWindow->findChild<QToolBar *>(QStringLiteral("tbPrincipal"));
    ASSERT_NE(toolbar, nullptr);
    QStringList buttons;
    for (QAction *item : toolbar->actions())
        buttons << (item->isSeparator() ? QStringLiteral("|") : item->objectName());
    // The expected layout comes from the same place as the window's actions and uses the same "|"
    // for a separator, so the two lists compare directly.
    EXPECT_EQ(buttons, TViewMainActions::ToolBarLayout());
    EXPECT_FALSE(toolbar->isMovable());
}

TEST_F(MainWindowTest, LoadingWithoutACompetenceTellsWhyAndOpensTheSelection)
{
    // The outcomes of a load that leave no competence current; each has its own message.
    const TCompetenciaAtual::TCarga cargas[] = {TCompetenciaAtual::TCarga::NenhumaCadastrada,
                                                TCompetenciaAtual::TCarga::SemUltima,
                                                TCompetenciaAtual::TCarga::UltimaNaoEncontrada};
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    Activate();
    for (const TCompetenciaAtual::TCarga carga : cargas) {
        SCOPED_TRACE(TCompetenciaAtual::Mensagem(carga).toStdString());
        // Messages and the selection counter start afresh for each outcome, so the counts of 1
        // below refer to this round alone.
        MVWindows::ClearShownMessages();
        FWorkspace.Carga = carga;
        FWorkspace.Selections = 0;
        MVWindows::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(FController->CarregarOperadoraCompetencia());
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Text, TCompetenciaAtual::Mensagem(carga));
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Atenção"));
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Icon, QMessageBox::Warning);
        // After the message the user is taken to the selection exactly once, without having to ask
        // for it.
        EXPECT_EQ(FWorkspace.Selections, 1);
        EXPECT_FALSE(FWindow->MainArea()->isVisible());
        // The database is still open, so the user can come back to the selection although the
        // other commands are off.
        EXPECT_TRUE(Action("alSelecionarOperadora")->isEnabled());
        for (const char *name : NeedCompetence)
            EXPECT_FALSE(Action(name)->isEnabled()) << name;
    }
}

TEST_F(MainWindowTest, LoadedCompetenceFillsTheInformationBarAndEnablesItsCommands)
{
    FWorkspace.Connected = true;
    FWorkspace.Path = QStringLiteral("/tmp/y.rpsd");
    // The header holds raw values and the bar shows them formatted: 123455 becomes 12345-5, 202401
    // becomes 2024/01, and lot 3 becomes 03.
    FWorkspace.Header = TViewMainCabecalho{true, "123455", "OPERADORA EXEMPLO LTDA", "11222333000181", "202401", 3};
    Activate();
    // Loading and telling the window that a competence was chosen are two calls; the bar, the
    // working area and the commands are checked after both.
    EXPECT_TRUE(FController->CarregarOperadoraCompetencia());
    EXPECT_TRUE(FController->SelecionouOperadora());
    EXPECT_EQ(FWindow->InfoBar()->RegistroAns(), QStringLiteral("12345-5"));
    EXPECT_EQ(FWindow->InfoBar()->Nome(), QStringLiteral("OPERADORA EXEMPLO LTDA"));
    EXPECT_EQ(FWindow->InfoBar()->Cnpj(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(FWindow->InfoBar()->Competencia(), QStringLiteral("2024/01"));
    EXPECT_EQ(FWindow->InfoBar()->Lote(), QStringLiteral("03"));
    EXPECT_EQ(TMVApplication::GetInstance().GetVarText(QStringLiteral("nome_operadora")),
              QStringLiteral("OPERADORA EXEMPLO LTDA"));
    EXPECT_TRUE(FWindow->MainArea()->isVisible());
    for (const char *name : NeedCompetence)
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    // A load that succeeds is silent, unlike the failed ones of the test before.
    EXPECT_TRUE(MVWindows::ShownMessages().isEmpty());
}

TEST_F(MainWindowTest, SelectionScreenOutcomes)
{
    struct Case
    {
        const char *Name;
        int Answer;
        bool DeletesCurrent;
        bool SelectedAfter;
        int LoadsAfter;
    };
    // Only OK loads a competence, hence 1 or 0 loads. Cancelling keeps the present one, unless it
    // was deleted in the selection screen: then nothing is left to work on and the working area
    // goes away.
    const Case cases[] = {
        {"chosen", MVWindows::mrOK, false, true, 1},
        {"chosen after deleting the current one", MVWindows::mrOK, true, true, 1},
        {"cancelled", MVWindows::mrCancel, false, true, 0},
        {"cancelled after deleting the current one", MVWindows::mrCancel, true, false, 0},
    };
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    Activate();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Puts the window back into the selected state, so that no case depends on how the one
        // before it ended.
        FController->HabilitarInterface(true, true);
        FWorkspace.Loads = 0;
        FWorkspace.SelectionAnswers = {c.Answer};
        FWorkspace.SelectionDeletesCurrent = c.DeletesCurrent;
        Action("alSelecionarOperadora")->trigger();
        EXPECT_EQ(FWorkspace.Loads, c.LoadsAfter);
        EXPECT_EQ(FWindow->MainArea()->isVisible(), c.SelectedAfter);
        EXPECT_EQ(Action("alValidarDados")->isEnabled(), c.SelectedAfter);
        // The selection stays available even after the current competence was deleted, as the
        // database is still open.
        EXPECT_TRUE(Action("alSelecionarOperadora")->isEnabled());
        // Only a choice is held to lead back to the start page; after a cancel the header is not
        // checked.
        if (c.SelectedAfter && c.Answer == MVWindows::mrOK) {
            EXPECT_EQ(FWindow->HeaderText(), QStringLiteral(" Página Inicial"));
        }
    }
}

TEST_F(MainWindowTest, MaintenanceCommandOpensTheMaintenanceScreen)
{
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    FWorkspace.Path = QStringLiteral("/tmp/z.rpsd");
    Activate();
    // The screen is modal, so its answer is set before the trigger; cancelling leaves it without
    // any maintenance being started.
    MVWindows::setNextAnswer(MVWindows::mrCancel);
    Action("alBDManutencao")->trigger();
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    // Forms are recorded in the same list as message boxes and told apart by Kind, so this shows
    // that a screen was opened and not a message.
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Kind, QStringLiteral("form"));
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title,
              QStringLiteral("Manutenção de Banco de Dados do ") + TMVApplication::GetInstance().ProductName());
}
