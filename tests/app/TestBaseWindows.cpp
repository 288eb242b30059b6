/*
 * Drives real windows on the running platform through the key events, timers and modal calls a
 * user would cause, and checks focus, results and lifetime. The fixture resets the answers and
 * recorded messages that MVWindows keeps in static state, so a test starts from an empty queue
 * whatever ran before it. A test then either queues an answer before a modal call, which returns
 * it without waiting, or posts a zero timer that acts inside the loop of the open window. Closed
 * windows are freed through deferred deletion, so a test flushes those events before it looks at a
 * QPointer.
 */
#include <base/MVWindows.h>
#include <base/TMVfrmDialogWH.h>
#include <base/TMVfrmForm.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A form with three line edits, a combo box and a push button.
class FieldsForm : public TMVfrmForm
{
    Q_OBJECT

public:
    // The order of creation is also the tab order in Qt: First, Second, Third, Combo, Button. The
    // focus steps in the tests rely on it, so a new field belongs where the user should reach it.
    explicit FieldsForm(QWidget *parent = nullptr)
        : TMVfrmForm(parent)
    {
        auto *layout = new QVBoxLayout(this);
        // The loop walks the addresses of the members, so each pass fills in the pointer itself
        // and not a copy.
        for (QLineEdit **edit : {&First, &Second, &Third}) {
            *edit = new QLineEdit(this);
            layout->addWidget(*edit);
        }
        Combo = new QComboBox(this);
        Combo->addItems({"a", "b", "c"});
        layout->addWidget(Combo);
        Button = new QPushButton(QStringLiteral("Gravar"), this);
        layout->addWidget(Button);
    }
    QLineEdit *First = nullptr;
    QLineEdit *Second = nullptr;
    QLineEdit *Third = nullptr;
    QComboBox *Combo = nullptr;
    QPushButton *Button = nullptr;
};

// Delivers the key straight to the target and returns once it has been handled. There is no
// release event and no need for the target to have the focus.
void Press(QWidget *target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

class BaseWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both lists outlive a test, and an answer left over from one would be taken by the first
        // modal call of the next.
        MVWindows::clearTestAnswers();
        MVWindows::ClearShownMessages();
    }
    // A deferred delete waits for an event loop to take it, and a test body returns without one.
    // Flushing here keeps closed windows from living on into the next test.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST_F(BaseWindowTest, EnterAndArrowsMoveBetweenFields)
{
    FieldsForm form;
    // The form is on the stack, so it must not delete itself when it closes.
    form.SetFreeOnExit(false);
    form.show();
    QApplication::setActiveWindow(&form);
    form.First->setFocus();

    const struct
    {
        QWidget *From;
        Qt::Key Key;
        QWidget *To;
    } steps[] = {
        {form.First, Qt::Key_Return, form.Second}, {form.Second, Qt::Key_Down, form.Third},
        {form.Third, Qt::Key_Up, form.Second},     {form.Second, Qt::Key_Enter, form.Third},
        {form.Combo, Qt::Key_Down, form.Combo},    // the combo keeps its arrows
    };
    for (const auto &step : steps) {
        // Setting the focus at each step makes the rows independent: a failed move does not spoil
        // the rows after it.
        step.From->setFocus();
        Press(step.From, step.Key);
        EXPECT_EQ(QApplication::focusWidget(), step.To);
    }
    // Filling an empty combo box selects index 0, so the one Down key of the last step leaves it
    // at 1.
    EXPECT_EQ(form.Combo->currentIndex(), 1);

    QSignalSpy clicked(form.Button, &QPushButton::clicked);
    form.Button->setFocus();
    // The press alone has to produce the click, since no release follows. On a button Return
    // activates and does not move on.
    Press(form.Button, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(BaseWindowTest, WithoutKeyArrowEnterIsOnlySwallowed)
{
    FieldsForm form;
    form.SetFreeOnExit(false);
    form.SetKeyArrow(false);
    form.show();
    QApplication::setActiveWindow(&form);
    form.First->setFocus();
    // A count of zero shows that the key was taken before the line edit acted on it, not merely
    // that the focus stayed.
    QSignalSpy returned(form.First, &QLineEdit::returnPressed);
    Press(form.First, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.First);
    EXPECT_EQ(returned.count(), 0);
    Press(form.First, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), form.First);
}

TEST_F(BaseWindowTest, EscapeClosesAndFreesAWindowButNotAHostedScreen)
{
    QPointer<FieldsForm> window = new FieldsForm;
    window->show();
    Press(window->First, Qt::Key_Escape);
    // Escape only schedules the deletion. The QPointer turns null when this call carries it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    QWidget panel;
    QPointer<TMVfrmForm> hosted = MVWindows::ShowFormInPanel(TMVFormClass::Of<FieldsForm>(), &panel);
    panel.show();
    ASSERT_TRUE(hosted);
    EXPECT_FALSE(hosted->isWindow());
    // The cast holds because the panel was asked for a FieldsForm. The same key that freed the
    // window above must leave this one alone.
    Press(static_cast<FieldsForm *>(hosted.data())->First, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(hosted);
    EXPECT_TRUE(hosted->isVisible());
}

TEST_F(BaseWindowTest, ShowFormInPanelHostsOneScreenAtATime)
{
    QWidget panel;
    panel.show();
    QPointer<TMVfrmForm> first = MVWindows::ShowFormInPanel(TMVFormClass::Of<FieldsForm>(), &panel);
    QPointer<TMVfrmForm> second = MVWindows::ShowFormInPanel(TMVFormClass::Of<FieldsForm>(), &panel);
    // The first screen is released by the second call but destroyed only here, so both pointers
    // may be set until this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->parentWidget(), &panel);
    // The object name is the class name with an "x" in front. The next test finds its windows by
    // the same name.
    EXPECT_EQ(second->objectName(), QStringLiteral("xFieldsForm"));
    MVWindows::FreeFormsPanel(&panel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST_F(BaseWindowTest, ShowFormReusesAnOpenWindowOfTheSameClass)
{
    // With false the call does not wait for the window to close, and it reports mrOK at once.
    EXPECT_EQ(MVWindows::ShowForm<FieldsForm>(false), MVWindows::mrOK);
    EXPECT_EQ(MVWindows::ShowForm<FieldsForm>(false), MVWindows::mrOK);
    QList<QWidget *> open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Visibility is checked too, so a closed window still waiting for its deletion is not
        // counted as a second one.
        if (w->objectName() == QStringLiteral("xFieldsForm") && w->isVisible())
            open << w;
    }
    EXPECT_EQ(open.size(), 1);
    for (QWidget *w : open)
        w->close();

    // The queued answer becomes the result of the modal call, so nobody has to close the form.
    MVWindows::setNextAnswer(MVWindows::mrCancel);
    EXPECT_EQ(MVWindows::ShowForm<FieldsForm>(true), MVWindows::mrCancel);
}

TEST_F(BaseWindowTest, DialogWithHeaderAppendsHeaderLines)
{
    auto *dialog = new TMVfrmDialogWH;
    dialog->SetFreeOnExit(false);
    EXPECT_EQ(dialog->TextHeader(), QString());
    // The setter appends: two calls give both texts in order, with no separator added. The line
    // break comes from the first text itself.
    dialog->SetTextHeader(QStringLiteral("Primeira linha.<br>"));
    dialog->SetTextHeader(QStringLiteral("<b>Segunda</b>"));
    EXPECT_EQ(dialog->TextHeader(), QStringLiteral("Primeira linha.<br><b>Segunda</b>"));
    EXPECT_EQ(dialog->BtnOK()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog->BtnCancelar()->text(), QStringLiteral("&Cancelar"));
    // ExecModal blocks, so the click is posted first and runs once the dialog's own loop is
    // turning.
    QTimer::singleShot(0, dialog->BtnOK(), &QPushButton::click);
    EXPECT_EQ(MVWindows::ExecModal(dialog), MVWindows::mrOK);
    delete dialog;
}

TEST_F(BaseWindowTest, QueuedAnswersReplaceModalBoxesInOrder)
{
    // Answers are used first in, first out: No makes the first question false, Yes makes the
    // second true.
    MVWindows::setNextAnswer(QMessageBox::No);
    MVWindows::setNextAnswer(QMessageBox::Yes);
    MVWindows::setNextFileName(QStringLiteral("/tmp/a.rpsd"));
    EXPECT_FALSE(MVWindows::Pergunta(nullptr, QStringLiteral("Primeira?"), QStringLiteral("T")));
    EXPECT_TRUE(MVWindows::Pergunta(nullptr, QStringLiteral("Segunda?"), QStringLiteral("T")));
    EXPECT_EQ(MVWindows::GetOpenFileName(nullptr, QStringLiteral("Abrir"), QString(), QStringLiteral("LUMO|*.rpsd")),
              QStringLiteral("/tmp/a.rpsd"));
    EXPECT_EQ(MVWindows::PendingAnswers(), 0);
    ASSERT_EQ(MVWindows::ShownMessages().size(), 3);
    // Messages are recorded in the order shown, and the file dialog counts as one, so index 1 is
    // the second question and index 2 the dialog.
    EXPECT_EQ(MVWindows::ShownMessages().at(1).Text, QStringLiteral("Segunda?"));
    EXPECT_EQ(MVWindows::ShownMessages().at(2).Kind, QStringLiteral("open-file"));
}

TEST_F(BaseWindowTest, MessageBoxesShowThePortugueseButtonCaptions)
{
    // No answer is queued here, so a real box opens and blocks. The timer reads it and clicks from
    // inside its loop.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
        EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("&Não"));
        // The default is No while the click goes to Yes, so the true result below can only come
        // from the click.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(MVWindows::Pergunta(nullptr, QStringLiteral("Continuar?"), QStringLiteral("Atenção"),
                                    QMessageBox::No));
}

TEST_F(BaseWindowTest, AWindowThatGoesAwayWhileItsMessageWaitsTakesTheMessageWithIt)
{
    // A screen replaced while its own error is on screen (the navigation
    // moved on, the list was closed): the box goes with it, no answer.
    auto *tela = new QWidget();
    tela->show();
    QPointer<QWidget> guarda(tela);
    // The parent is deleted while MessageBox is still on the call stack. The call has to come back
    // with NoButton and must not touch the parent afterwards.
    QTimer::singleShot(0, [tela] {
        ASSERT_NE(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()), nullptr);
        delete tela;
    });
    EXPECT_EQ(MVWindows::MessageBox(tela, QStringLiteral("Erro ao carregar."), QStringLiteral("Erro"),
                                    QMessageBox::Critical),
              QMessageBox::NoButton);
    EXPECT_TRUE(guarda.isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(FileDialogFilter, PairsBecomeQtNameFilters)
{
    const struct
    {
        const char *Pairs;
        const char *Qt;
    } cases[] = {
        {"LUMO (*.rpsd)|*.rpsd", "LUMO (*.rpsd)"},
        {"MERIDOV LUMO|*.rpsd", "MERIDOV LUMO (*.rpsd)"},
        {"MERIDOV LUMO|*.rpsd|Todos Arquivos|*.*", "MERIDOV LUMO (*.rpsd);;Todos Arquivos (*)"},
        {"LUMO rpsk|*.rpsk", "LUMO rpsk (*.rpsk)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MVWindows::QtFilter(QString::fromUtf8(c.Pairs)), QString::fromUtf8(c.Qt)) << c.Pairs;
}

#include "TestBaseWindows.moc"

namespace {

// A dialog with one text field above its buttons.
class DialogWithField : public TMVfrmDialog
{
public:
    // The field goes into the client layout, apart from the buttons. Instances live on the stack,
    // so freeing on exit is turned off.
    DialogWithField()
    {
        Field = new QLineEdit(this);
        ClientLayout()->addWidget(Field);
        SetFreeOnExit(false);
    }
    QLineEdit *Field = nullptr;
};

} // namespace

TEST(BaseWindows, AltWithTheUnderlinedLetterPressesTheButtonFromATextField)
{
    struct Case
    {
        Qt::Key Key;
        QDialog::DialogCode Result;
    };
    for (const Case &c : {Case{Qt::Key_O, QDialog::Accepted}, Case{Qt::Key_C, QDialog::Rejected}}) {
        DialogWithField dialog;
        dialog.show();
        dialog.activateWindow();
        // Focus and shortcuts work only in the active window, and activation arrives later through
        // the window system.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.Field->setFocus();
        QTest::keyClicks(dialog.Field, QStringLiteral("abc"));
        // Rejected is 0 and Accepted is 1, so -1 ensures that the result checked below was set by
        // the button.
        dialog.setResult(-1);
        // The letters come from the captions "&OK" and "&Cancelar": Alt+O accepts and Alt+C
        // rejects, even while the text field has the focus.
        QTest::keyClick(dialog.Field, c.Key, Qt::AltModifier);
        // The button is pressed as a click the user sees, a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 2000));
        EXPECT_EQ(dialog.result(), c.Result);
        EXPECT_EQ(dialog.Field->text(), QStringLiteral("abc")); // the letter was not typed
    }
}
