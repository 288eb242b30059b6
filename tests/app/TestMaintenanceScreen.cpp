// The database maintenance screen on real database files.
#include "TestLumoHome.h"

#include <manutencao/TQBFWFrmManutencao.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using MaintenanceScreen = TestLumoHome;

// Looks through the recorded message boxes for an exact title, whatever their text or answer.
// Messages stay recorded until ClearShownMessages, so a test that runs the screen twice clears
// between the runs, or a question from the first would still be found.
bool Asked(const QString &title)
{
    for (const TMVShownMessage &m : MVWindows::ShownMessages()) {
        if (m.Title == title)
            return true;
    }
    return false;
}

} // namespace

TEST_F(MaintenanceScreen, CompactsAnotherFileWithoutAskingAndLeavesTheOpenOneConnected)
{
    WithDatabase();
    // Created with TConnect::No, so the connection checked at the end is still the one on
    // lumo.rpsd.
    TTestDatabase other(TTestDatabase::TTemplate::Working, TTestDatabase::TConnect::No);
    TQBFWFrmManutencao screen(Home(QStringLiteral("lumo.rpsd")));
    EXPECT_EQ(screen.EdNomeBanco()->text(), Home(QStringLiteral("lumo.rpsd")));
    EXPECT_TRUE(screen.RbCompactar()->isChecked());
    // The screen starts with the path of the open file; replacing it makes this the case of
    // another file.
    screen.EdNomeBanco()->setText(other.Path());

    // One answer is enough here, because the closing message is the only box expected.
    MVWindows::setNextAnswer(QMessageBox::Ok); // "Processo concluído"
    EXPECT_TRUE(screen.Executar());
    // Kept for comparison: after two clicks on the log button the summary must come back
    // unchanged.
    const QString memo = screen.Memo()->toPlainText();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("Compactando banco de dados...\n"))) << memo.toStdString();
    EXPECT_TRUE(memo.endsWith(QStringLiteral("\n\nProcesso concluído..."))) << memo.toStdString();
    EXPECT_FALSE(memo.contains(QStringLiteral("error")));
    // The utility's own lines are summed up in Portuguese; the full log is a
    // click away and back.
    EXPECT_TRUE(memo.contains(QStringLiteral("O banco de dados foi compactado.\nTamanho antes: "))) << memo.toStdString();
    EXPECT_FALSE(memo.contains(QStringLiteral("gbak:"))) << memo.toStdString();
    // Asserted first, because click() does nothing on a disabled button and the log checks below
    // would then mislead.
    ASSERT_TRUE(screen.BtnRegistro()->isEnabled());
    screen.BtnRegistro()->click();
    EXPECT_TRUE(screen.Memo()->toPlainText().contains(QStringLiteral("gbak:")));
    screen.BtnRegistro()->click();
    EXPECT_EQ(screen.Memo()->toPlainText(), memo);
    EXPECT_FALSE(Asked(QStringLiteral("Compactar Banco")));
    // last() needs a list that is not empty, so the test stops here otherwise.
    ASSERT_FALSE(MVWindows::ShownMessages().isEmpty());
    EXPECT_EQ(MVWindows::ShownMessages().last().Title, QStringLiteral("Processo concluído"));
    EXPECT_TRUE(QFileInfo(other.Path()).size() > 0);
    EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
    EXPECT_TRUE(screen.BtnOK()->isEnabled());
}

TEST_F(MaintenanceScreen, TheOpenFileIsOnlyTouchedAfterTheUserAgrees)
{
    WithDatabase();
    const QString path = Home(QStringLiteral("lumo.rpsd"));
    // Gives the file one row, so the count at the end shows that the data survived compacting and
    // reopening.
    NovaCompetencia(RegistrosValidos(1).value(0), QStringLiteral("OPERADORA ALFA SAUDE"), QStringLiteral("2024/01"));
    TQBFWFrmManutencao screen(path);

    MVWindows::setNextAnswer(QMessageBox::No);
    EXPECT_FALSE(screen.Executar());
    EXPECT_TRUE(Asked(QStringLiteral("Compactar Banco")));
    EXPECT_EQ(MVWindows::ShownMessages().last().Text,
              QStringLiteral("Para compactar o banco atual é necessário fechar o banco de dados\r\n\r\nConfirma?"));
    // An empty memo shows that the refusal came before any work began.
    EXPECT_TRUE(screen.Memo()->toPlainText().isEmpty());

    MVWindows::ClearShownMessages();
    // The answers are used in the order they are queued: Yes for the question, then Ok for the
    // closing message.
    MVWindows::setNextAnswer(QMessageBox::Yes);
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_TRUE(screen.Executar());
    EXPECT_EQ(MVWindows::ShownMessages().last().Title, QStringLiteral("Processo concluído"));
    // Opened again after the work, with its data.
    EXPECT_TRUE(TMVFWDBConnection::GetInstance().IsConnected());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OperadoraCompetencia")), QStringLiteral("1"));
}

TEST_F(MaintenanceScreen, NamesThatCannotBeUsedAreRefusedAndTheScreenStays)
{
    // Name labels the case in a failure, Path goes to the screen and Message is the exact text
    // expected. A path of two blanks counts as no name at all.
    struct Case
    {
        const char *Name;
        QString Path;
        QString Message;
    };
    const Case cases[] = {
        {"empty", QStringLiteral("  "), QStringLiteral("Deve ser informado o nome do banco de dados")},
        {"missing", Home(QStringLiteral("nao-existe.rpsd")),
         QStringLiteral("O banco de dados informado é inválido. Informado:\r\n") + Home(QStringLiteral("nao-existe.rpsd"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        MVWindows::ClearShownMessages();
        TQBFWFrmManutencao screen(c.Path);
        screen.RbReparar()->setChecked(true);
        MVWindows::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(screen.Executar());
        // Exactly one box: after a refusal neither the question nor the closing message may
        // follow.
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Text, c.Message);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Atenção"));
        EXPECT_TRUE(screen.Memo()->toPlainText().isEmpty());
    }
}
