/*
 * Drives a progress window from a counting loop and checks what the user would see and what the
 * loop gets back. The loop fills the shared subject info and notifies its observers; the window
 * shows those values, and a cancel confirmed in it travels back through the same subject for the
 * loop to read after a notification. Dialog answers come from a static queue in MVWindows, so they
 * have to be queued before the run that opens the dialogs, and the fixture empties the queue
 * before each test.
 */
#include <base/MVWindows.h>
#include <base/TMVFrmProgress.h>
#include <TSubject.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {

// An engine that counts up to Items, notifying every Interval items and
// stopping at the first notification that brings a cancel.
class CountingEngine : public TSubject
{
public:
    // The last item is notified only when Items is a multiple of Interval: 1000 and 100 end with a
    // notification at 1000, while 250 and 100 would end at 200. Interval is a divisor and must not
    // be zero.
    int Items = 1000;
    int Interval = 100;
    int Done = 0;

    // Returns false when cancelled and true after the full count. Done then tells how far it got:
    // a cancel seen at item 100 leaves it at 99, because the return comes before the increment,
    // and a full run leaves it equal to Items.
    bool Run()
    {
        FSubjectInfo.Max = Items;
        FSubjectInfo.Position = 0;
        FSubjectInfo.VarText = QStringLiteral("início");
        // Announces the range before any item. A cancel made during this call is not looked at
        // here but at the first notification inside the loop.
        NotifyObservers();
        for (Done = 0; Done < Items; ++Done) {
            FSubjectInfo.Position = Done + 1;
            FSubjectInfo.VarText = QStringLiteral("item %1").arg(Done + 1);
            if ((Done + 1) % Interval == 0) {
                NotifyObservers();
                if (Canceled())
                    return false;
            }
        }
        return true;
    }
};

class ProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The answers and the recorded messages are static, so leftovers from an earlier test
        // would answer or be counted in this one.
        MVWindows::clearTestAnswers();
        MVWindows::ClearShownMessages();
        FWindow = new TMVFrmProgress;
        // TearDown deletes the window, so it must not free itself on closing.
        FWindow->SetFreeOnExit(false);
    }
    void TearDown() override { delete FWindow; }

    // The user presses "&Cancelar" while the engine runs; answer is the reply
    // to "Deseja cancelar o processo ?".
    void PressCancelDuringRun(QMessageBox::StandardButton answer)
    {
        // Answers are used in the order they are queued: the question first, then, after a Yes,
        // the notice that follows it.
        MVWindows::setNextAnswer(answer);
        if (answer == QMessageBox::Yes)
            MVWindows::setNextAnswer(QMessageBox::Ok); // "Processo cancelado pelo usuário."
        // The zero timer leaves the click waiting until events are processed, so this must be
        // called before Run(), whose notifications give the window the chance to process them.
        QTimer::singleShot(0, FWindow->BtnCancelar(), &QPushButton::click);
    }

    TMVFrmProgress *FWindow = nullptr;
};

} // namespace

TEST_F(ProgressTest, AnsweringNoLetsTheRunFinish)
{
    CountingEngine engine;
    engine.AddObserver(FWindow);
    FWindow->show();
    PressCancelDuringRun(QMessageBox::No);
    EXPECT_TRUE(engine.Run());
    EXPECT_EQ(engine.Done, engine.Items);
    EXPECT_FALSE(FWindow->UserCanceled());
    EXPECT_TRUE(FWindow->BtnCancelar()->isEnabled());
    // Stops the test here if nothing was shown, since at(0) needs an entry.
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Text, QStringLiteral("Deseja cancelar o processo ?"));
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Cancelar"));
}

TEST_F(ProgressTest, AnsweringYesStopsTheEngineAtItsNextNotification)
{
    CountingEngine engine;
    engine.AddObserver(FWindow);
    FWindow->show();
    PressCancelDuringRun(QMessageBox::Yes);
    EXPECT_FALSE(engine.Run());
    // The press is handled inside the first notification, before the first
    // item; the engine sees it at the notification after item 100.
    EXPECT_EQ(engine.Done, engine.Interval - 1);
    EXPECT_TRUE(FWindow->UserCanceled());
    // The window's answer has to arrive in the engine's own info, which is what ends the loop.
    EXPECT_TRUE(engine.SubjectInfo().UserCanceled);
    EXPECT_FALSE(FWindow->BtnCancelar()->isEnabled());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 2);
    EXPECT_EQ(MVWindows::ShownMessages().at(1).Text, QStringLiteral("Processo cancelado pelo usuário."));
    EXPECT_EQ(MVWindows::ShownMessages().at(1).Title, QStringLiteral("Cancelado"));
    EXPECT_EQ(MVWindows::ShownMessages().at(1).Icon, QMessageBox::Warning);
}

TEST_F(ProgressTest, BarsFollowOnlyThePanelsThatAreShown)
{
    struct Case
    {
        bool ShowProgress;
        bool ShowGlobal;
        bool ShowVarText;
    };
    const Case cases[] = {{true, false, true}, {false, true, false}, {true, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ShowProgress << c.ShowGlobal << c.ShowVarText);
        TMVFrmProgress window;
        window.SetFreeOnExit(false);
        window.SetShowProgress(c.ShowProgress);
        window.SetShowProgressGlobal(c.ShowGlobal);
        window.SetShowVarText(c.ShowVarText);
        // A starting range unlike the subject's values tells an untouched bar (maximum 10) from an
        // updated one (50 or 4).
        window.ProgressBar()->setRange(0, 10);
        window.GlobalProgressBar()->setRange(0, 10);

        class Fixed : public TSubject
        {
        public:
            Fixed()
            {
                FSubjectInfo.Max = 50;
                FSubjectInfo.Position = 20;
                FSubjectInfo.GlobalMax = 4;
                FSubjectInfo.GlobalPosition = 3;
                FSubjectInfo.VarText = QStringLiteral("arquivo.xml");
            }
        } subject;
        // Calls the observer directly, without registering it or notifying, so one update with
        // known values is tested.
        window.Update(subject);

        EXPECT_EQ(window.ProgressBar()->maximum(), c.ShowProgress ? 50 : 10);
        EXPECT_EQ(window.ProgressBar()->value(), c.ShowProgress ? 20 : 0);
        EXPECT_EQ(window.GlobalProgressBar()->maximum(), c.ShowGlobal ? 4 : 10);
        EXPECT_EQ(window.GlobalProgressBar()->value(), c.ShowGlobal ? 3 : 0);
        // The text needs both its own option and the progress panel, so of the three cases the
        // first alone expects "arquivo.xml".
        EXPECT_EQ(window.VarTextLabel()->text(),
                  c.ShowProgress && c.ShowVarText ? QStringLiteral("arquivo.xml") : QString());
    }
}

TEST_F(ProgressTest, EscapeDoesNotCloseTheWindowAndTheCaptionIsTheTitle)
{
    FWindow->SetTitleText(QStringLiteral("Importando Prestadores"));
    FWindow->SetCanCancel(false);
    FWindow->show();
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Importando Prestadores"));
    EXPECT_TRUE(FWindow->BtnCancelar()->isHidden() || !FWindow->BtnCancelar()->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the visibility can be checked right after.
    QApplication::sendEvent(FWindow, &escape);
    EXPECT_TRUE(FWindow->isVisible());
}

TEST_F(ProgressTest, UpdateFromAWorkerThreadReachesTheWindow)
{
    CountingEngine engine;
    engine.Items = 300;
    engine.AddObserver(FWindow);
    std::thread worker([&engine] { engine.Run(); });
    // This thread is blocked until the worker ends, so a notification that waited for this thread
    // would hang the test.
    worker.join();
    // Lets updates queued for this thread run. The last one carries 300, because 300 is a multiple
    // of the default Interval of 100.
    QCoreApplication::processEvents();
    EXPECT_EQ(FWindow->ProgressBar()->maximum(), 300);
    EXPECT_EQ(FWindow->ProgressBar()->value(), 300);
}
