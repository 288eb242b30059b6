// "Localizar ": the search dialog of the movement lists.
#include <base/MVWindows.h>
#include <movimento/TfrmLocalizaMovimento.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Needs no database: the dialog gets its search as a function, so the tests decide what is found.
class LocalizaMovimento : public ::testing::Test
{
protected:
    // The prepared answers and the recorded messages are shared by the whole process, so leftovers
    // of an earlier test must go first.
    void SetUp() override
    {
        MVWindows::clearTestAnswers();
        MVWindows::ClearShownMessages();
    }
    void TearDown() override { MVWindows::clearTestAnswers(); }
};

} // namespace

TEST_F(LocalizaMovimento, EachFieldTakesItsOwnKindOfText)
{
    struct Case
    {
        // Campo is the caption in the combo box, Coluna the column reported for it, Digitado the
        // keys typed and Aceito what is left of them in the edit.
        const char *Campo;
        const char *Coluna;
        const char *Digitado;
        const char *Aceito;
    };
    const Case cases[] = {
        {"CNPJ/CPF", "CNPJCPF", "12.3a45678901234567", "12345678901234"}, // digits only, at most 14
        {"CNES", "CNES", "98x7654321099", "9876543210"},                  // digits only, at most 10
        {"Nome", "RAZAOSOCIAL", "Clinica Sao Jose 2", "Clinica Sao Jose 2"},
    };
    // No search function is given, since OK is not pressed in this test.
    TfrmLocalizaMovimento dialog({});
    dialog.SetFreeOnExit(false);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Localizar "));
    EXPECT_EQ(dialog.CbCampo()->currentText(), QStringLiteral("CNPJ/CPF"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Campo);
        // Leaves a text behind so that the change of field has something to empty. CNPJ/CPF is
        // already the current field in the first round, so nothing changes there and the text is
        // cleared by hand below.
        dialog.EdLocalizar()->setText(QStringLiteral("123"));
        dialog.CbCampo()->setCurrentIndex(dialog.CbCampo()->findText(QString::fromUtf8(c.Campo)));
        if (QString::fromLatin1(c.Coluna) != QLatin1String("CNPJCPF")) // choosing another field empties the text
            EXPECT_TRUE(dialog.EdLocalizar()->text().isEmpty());
        dialog.EdLocalizar()->clear();
        // Typing key by key puts each character through the edit's own rules: "98x7654321099"
        // loses the x and then stops at ten digits, giving 9876543210.
        QTest::keyClicks(dialog.EdLocalizar(), QString::fromUtf8(c.Digitado));
        EXPECT_EQ(dialog.EdLocalizar()->text(), QString::fromUtf8(c.Aceito));
        EXPECT_EQ(dialog.Coluna(), QString::fromLatin1(c.Coluna));
    }
}

TEST_F(LocalizaMovimento, OkAsksTheListAndStaysWhenNothingMatches)
{
    QStringList pedidos;
    // Captured by reference, so changing it between two clicks on OK changes what the same dialog
    // is told.
    bool encontra = false;
    TfrmLocalizaMovimento dialog([&](const QString &coluna, const QString &texto) {
        pedidos << coluna + QLatin1Char('=') + texto;
        return encontra;
    });
    dialog.SetFreeOnExit(false);
    dialog.show();
    QTest::keyClicks(dialog.EdLocalizar(), QStringLiteral("123"));
    // The first search finds nothing and shows a message, which needs its answer beforehand.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    dialog.BtnOK()->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
              QStringLiteral("Nenhum movimento foi encontrado com CNPJ/CPF começando por \"123\"."));

    encontra = true;
    dialog.BtnOK()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both clicks reached the list with the same text, so the failed search did not touch what was
    // typed.
    EXPECT_EQ(pedidos, (QStringList{"CNPJCPF=123", "CNPJCPF=123"}));
}
