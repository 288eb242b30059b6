// What a new user meets in the first hour: the title, the keyboard in the
// navigation tree, the work area when nothing is selected, web addresses
// that cannot be opened, errors that reach the top.
#include "TestWorkspace.h"

#include <base/MVWindows.h>
#include <base/TMVFrmGlobalError.h>
#include <TLumoAreaVazia.h>
#include <TLumoInfoBar.h>
#include <TMVApplication.h>
#include <TViewMain.h>
#include <TViewMainActions.h>
#include <TViewMainController.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QUrl>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Drives the main window and its controller over a scripted TestWorkspace and checks what they
// show: title, focus, the empty work area and message boxes. SetUp builds a new window and
// controller for each test; tests that need focus or visible widgets call Activate() first, then
// trigger actions, keys or buttons. MVWindows holds the queued answers and the recorded messages
// outside the fixture, so a test queues its answer before the step that raises a box and reads the
// message afterwards. The last tests work on message boxes and the global error window directly,
// without FWindow.
class FirstHourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Answers and recorded messages belong to MVWindows, not to this object. An answer left by
        // another test would be taken by the first box here.
        MVWindows::clearTestAnswers();
        MVWindows::ClearShownMessages();
        TMVApplication::GetInstance().SetProductName(QStringLiteral("LUMO"));
        FWindow = std::make_unique<TViewMain>();
        // The controller gets raw pointers to the window and the workspace; the fixture owns all
        // three and must keep them alive as long as the controller.
        FController = std::make_unique<TViewMainController>(FWindow.get(), &FWorkspace);
    }

    void TearDown() override
    {
        MVWindows::clearTestAnswers();
        // The controller goes before the window because it was built on a raw pointer to it.
        FController.reset();
        FWindow.reset();
        // deleteLater() takes effect when its DeferredDelete event is delivered. No event loop
        // runs between tests, so the events are delivered here, before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Activate()
    {
        FWindow->show();
        // The spy is connected after show(), so the helper relies on FirstActivation coming from
        // the event loop and not from inside show().
        QSignalSpy activated(FWindow.get(), &TViewMain::FirstActivation);
        // A fatal assertion in a helper leaves the helper, not the calling test.
        ASSERT_TRUE(activated.wait(2000));
        // hasFocus() and QApplication::focusWidget() depend on an active window, so the window is
        // made active before focus is tested.
        QApplication::setActiveWindow(FWindow.get());
        QCoreApplication::processEvents();
    }

    // The tests use the result without a null check, so the name must be that of an existing
    // action, such as "alAbrir".
    QAction *Action(const char *name) const { return FWindow->Actions().Action(QString::fromLatin1(name)); }

    // Gives an empty string when nothing was shown, so a check on the text fails normally instead
    // of calling last() on an empty list.
    QString LastMessage() const
    {
        return MVWindows::ShownMessages().isEmpty() ? QString() : MVWindows::ShownMessages().last().Text;
    }

    // Members are destroyed in reverse order: the workspace is declared first so that it outlives
    // the window and the controller.
    TestWorkspace FWorkspace;
    std::unique_ptr<TViewMain> FWindow;
    std::unique_ptr<TViewMainController> FController;
};

TEST_F(FirstHourTest, TitleIsTheProductNameAndVersionOnce)
{
    Activate();
    // The whole title is compared, so a product name or version added twice fails too.
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("MERIDOV LUMO (1.6.9.0)"));
}

TEST_F(FirstHourTest, ArrowsWalkTheTreeWhileEachNodeOpensItsScreen)
{
    // Scripted before Activate(), so the competence already counts as selected when the window is
    // first activated.
    FWorkspace.OpenState = TViewMainState::CompetenceSelected;
    Activate();
    QTreeWidget *tree = FWindow->Tree();
    tree->setFocus();
    ASSERT_TRUE(tree->hasFocus());
    // From "Página Inicial" down through every node: each one shows its
    // screen and the next arrow still moves in the tree.
    QStringList headers;
    // Twelve presses match the twelve headers below. The starting node is not recorded, since the
    // header is read after each press.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(tree, Qt::Key_Down);
        // Destroys what the last step gave to deleteLater(). Deleting a widget can move the focus,
        // so this comes before the focus check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        headers << FWindow->HeaderText().trimmed();
        EXPECT_EQ(QApplication::focusWidget(), tree) << "after " << headers.last().toStdString();
    }
    EXPECT_EQ(headers, QStringList({"Cadastral", "Operadora e Competência", "Prestadores", "Planos", "Movimento",
                                    "Inclusão", "Alteração", "Exclusão", "Vinculação", "Histórico de Remessas",
                                    "DATASUS", "CNES"}));
    // F6 reaches the screen beside the tree and comes back.
    QTest::keyClick(FWindow.get(), Qt::Key_F6);
    // Fatal, so that the next line never asks about a null widget.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(FWindow->ContentPanel()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(FWindow.get(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), tree);
}

TEST_F(FirstHourTest, TheEmptyWorkAreaSaysWhatToDoNextWithItsButtons)
{
    Activate();
    TLumoAreaVazia *area = FWindow->AreaVazia();
    // Nothing open: open or create a file.
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(area->Titulo(), QStringLiteral("Nenhum banco de dados está aberto."));
    EXPECT_TRUE(area->BtnAbrir()->isVisible());
    EXPECT_TRUE(area->BtnNovo()->isVisible());
    EXPECT_FALSE(area->BtnSelecionar()->isVisible());
    // Both spies watch the actions, not the buttons: a count of 1 shows that the button goes
    // through the same action as the rest of the window.
    QSignalSpy abrir(Action("alAbrir"), &QAction::triggered);
    QSignalSpy novo(Action("alNovo"), &QAction::triggered);
    area->BtnAbrir()->click();
    area->BtnNovo()->click();
    EXPECT_EQ(abrir.count(), 1);
    EXPECT_EQ(novo.count(), 1);

    // A file opens and a competence is selected: the area gives way.
    FWorkspace.FileAnswer = QStringLiteral("/tmp/aberto.rpsd");
    area->BtnAbrir()->click();
    EXPECT_FALSE(area->isVisible());
    EXPECT_TRUE(FWindow->MainArea()->isVisible());

    // Deleting the competence in use and cancelling the selection: select one.
    FWorkspace.SelectionAnswers = {MVWindows::mrCancel};
    // With this flag the cancelled selection also takes away the competence in use, while the file
    // stays open. That is why the area returns with the other title.
    FWorkspace.SelectionDeletesCurrent = true;
    Action("alSelecionarOperadora")->trigger();
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(area->Titulo(), QStringLiteral("Nenhuma competência está selecionada."));
    EXPECT_TRUE(area->BtnSelecionar()->isVisible());
    // Created after the first trigger, so it counts the button's click alone: 1, not 2.
    QSignalSpy selecionar(Action("alSelecionarOperadora"), &QAction::triggered);
    FWorkspace.SelectionAnswers = {MVWindows::mrCancel};
    // This time the cancel deletes nothing, and the area must simply stay as it was.
    FWorkspace.SelectionDeletesCurrent = false;
    area->BtnSelecionar()->click();
    EXPECT_EQ(selecionar.count(), 1);
    EXPECT_TRUE(area->isVisible());

    // "Fechar": open or create a file again.
    Action("alFechar")->trigger();
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(area->Titulo(), QStringLiteral("Nenhum banco de dados está aberto."));
}

TEST_F(FirstHourTest, WebAddressesThatCannotBeOpenedSaySo)
{
    Activate();
    // Run provokes one message and Expected is the start of its text, because the text may go on
    // after the address.
    struct TCase
    {
        const char *Name;
        std::function<void()> Run;
        QString Expected;
    } cases[] = {
        {"help without address", [this] { Action("alAjuda")->trigger(); },
         QStringLiteral("O endereço da Ajuda do MERIDOV LUMO não está configurado nesta instalação.")},
        {"contact without address", [this] { Action("alFaleConosco")->trigger(); },
         QStringLiteral("O endereço do Fale Conosco não está configurado nesta instalação.")},
        // Offscreen there is no desktop program for anything.
        {"logo with an address the desktop cannot open", [this] { emit FWindow->InfoBar()->LogoClicked(); },
         QStringLiteral("Não foi possível abrir o endereço ") + TMVApplication::GetInstance().CompanyURL()},
        {"a folder the desktop cannot open",
         [this] { MVWindows::AbrirNoDesktop(FWindow.get(), QUrl::fromLocalFile(QDir::tempPath()), "da pasta"); },
         QStringLiteral("Não foi possível abrir a pasta ") + QDir::toNativeSeparators(QDir::tempPath())},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared for each case, otherwise the size check would count the messages of the cases
        // before it.
        MVWindows::ClearShownMessages();
        // Queued before Run(), since the box is raised and answered inside that call.
        MVWindows::setNextAnswer(QMessageBox::Ok);
        c.Run();
        // Fatal because the checks below read the last message.
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_TRUE(LastMessage().startsWith(c.Expected)) << LastMessage().toStdString();
        EXPECT_EQ(MVWindows::ShownMessages().last().Title, QStringLiteral("Atenção"));
    }
}

TEST_F(FirstHourTest, MessageBoxesExplainEngineFailuresWithoutTheStatement)
{
    MVWindows::setNextAnswer(QMessageBox::Ok);
    // The text has three parts: a general line, the engine's own error and the SQL statement. The
    // box must open with an explanation of the full disk, keep the engine's wording and drop the
    // statement.
    MVWindows::MessageBox(nullptr,
                          QStringLiteral("Falha ao executar método.\r\nI/O error during \"write\" operation for file "
                                         "\"/x.rpsd\" Error while trying to write to file No space left on device\r\n"
                                         "INSERT INTO Movimento(Movimento_ID)\nVALUES(:pMovimento_ID)"),
                          QStringLiteral("Erro"), QMessageBox::Warning);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("O disco está cheio."))) << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("No space left on device")));
    EXPECT_FALSE(LastMessage().contains(QStringLiteral("INSERT")));
}

TEST_F(FirstHourTest, AnErrorEscapingAHandlerOpensTheGlobalErrorWindow)
{
    QPushButton button(QStringLiteral("Falhar"));
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("índice fora do intervalo"); });
    button.show();
    // The error window is raised during the click, so its answer has to be waiting already.
    MVWindows::setNextAnswer(MVWindows::mrCancel);
    // The simulated click is delivered through QApplication::notify, where an application can
    // catch what a handler throws. button.click() would call the handler directly and the
    // exception would come out in the test.
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_FALSE(MVWindows::ShownMessages().isEmpty());
    EXPECT_EQ(MVWindows::ShownMessages().last().Kind, QStringLiteral("erro"));
    EXPECT_EQ(MVWindows::ShownMessages().last().Title, TMVFrmGlobalError::Titulo());
    // Zero shows that the queued mrCancel was used, so the window really asked.
    EXPECT_EQ(MVWindows::PendingAnswers(), 0);
    // The program goes on: the button still works.
    EXPECT_TRUE(button.isEnabled());
}

TEST_F(FirstHourTest, GlobalErrorWindowTellsWhatToSendAndCopiesTheDetails)
{
    TMVFrmGlobalError window(QStringLiteral("Ocorreu um erro inesperado.\r\n\r\nDetalhes: índice fora do intervalo"));
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.TextHeader().contains(QStringLiteral(
        "O MERIDOV LUMO encontrou um problema que não possui um tratamento pré-definido.")));
    EXPECT_TRUE(window.Memo()->isReadOnly());
    EXPECT_TRUE(window.Memo()->toPlainText().contains(QStringLiteral("índice fora do intervalo")));
    EXPECT_FALSE(window.BtnOK()->isEnabled()) << "no mail client is handed to it";
    // hasFocus() needs an active window, which is not ensured here. The window's own focusWidget()
    // tells where the focus would go and is accepted as well.
    EXPECT_TRUE(window.BtnCancelar()->hasFocus() || window.focusWidget() == window.BtnCancelar());
    bool linhaSuporte = false;
    for (QLabel *label : window.findChildren<QLabel *>())
        linhaSuporte = linhaSuporte || label->text() == TMVFrmGlobalError::LinhaSuporte();
    EXPECT_TRUE(linhaSuporte);
    EXPECT_TRUE(TMVFrmGlobalError::LinhaSuporte().contains(QStringLiteral("MERIDOV")));
    // Emptied first, so that text left on the clipboard cannot pass for a copy.
    QApplication::clipboard()->clear();
    window.BtnCopiar()->click();
    // Compared with the memo and not with the constructor's text, because QPlainTextEdit returns
    // "\n" where the text had "\r\n".
    EXPECT_EQ(QApplication::clipboard()->text(), window.Memo()->toPlainText());
}

} // namespace
