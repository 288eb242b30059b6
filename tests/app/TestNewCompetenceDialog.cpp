// The "Nova Operadora e Competência" dialog on a real working file.
#include "TestLumoHome.h"

#include <competencia/TQBFWFrmSelOperadoraCompetencia.h>
#include <competencia/TfrmNovaCompetencia.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Runs the new competence dialog against a real working database and judges it by three things:
// its fields, the messages it records and the rows it leaves. The fixture supplies one
// registration number, and the tests fill the fields through one helper, then confirm by a direct
// call or by the OK button. Answers for windows that would block are queued before the step that
// opens them. Row counts cover the whole table, so each test relies only on the rows it has put
// there itself.
class NewCompetenceDialog : public TestLumoHome
{
protected:
    // The database has to be open before the registration number is asked for. value(0) gives an
    // empty string if the list came back empty, so such a failure shows up later, in the checks.
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        FRegistro = RegistrosValidos(1).value(0);
    }

    // Both combos are set through findText, which returns -1 for a text that is not in the list,
    // and index -1 leaves the combo without a choice. The month and batch must therefore match the
    // entries exactly, as in "2024/02" and "07".
    static void Preencher(TfrmNovaCompetencia &dialog, const QString &registro, const QString &nome,
                          const QString &cnpj, const QString &competencia, const QString &lote = QStringLiteral("01"))
    {
        dialog.EdRegistroANS()->setText(registro);
        dialog.EdNome()->setText(nome);
        dialog.EdCNPJ()->setText(cnpj);
        dialog.CbCompetencia()->setCurrentIndex(dialog.CbCompetencia()->findText(competencia));
        dialog.CbLote()->setCurrentIndex(dialog.CbLote()->findText(lote));
    }

    // Counts the rows of all operators and returns the number as text, so the tests compare it
    // with "1" or "2".
    static QString Competencias() { return Valor(QStringLiteral("select count(*) from OperadoraCompetencia")); }

    QString FRegistro;
};

} // namespace

TEST_F(NewCompetenceDialog, OpensWithTheListsAndTheCurrentOperator)
{
    const int atual = NovaCompetencia(FRegistro, QStringLiteral("OPERADORA ATUAL SAUDE"), QStringLiteral("2024/01"));
    // The dialog takes its first values from this variable, so it is set before the dialog is
    // constructed.
    TMVApplication::GetInstance().SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(atual));

    TfrmNovaCompetencia dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nova Operadora e Competência"));
    // The count is fixed and does not grow with today's date. At one entry a month from 2013/07,
    // 210 entries reach 2030/12.
    EXPECT_EQ(dialog.CbCompetencia()->count(), 210);
    EXPECT_EQ(dialog.CbCompetencia()->itemText(0), QStringLiteral("2013/07"));
    // The preselected month depends on the day the test runs, so the expected index is computed
    // rather than written out.
    EXPECT_EQ(dialog.CbCompetencia()->currentIndex(), TNovaCompetencia::IndiceCompetencia(QDate::currentDate()));
    EXPECT_EQ(dialog.CbLote()->count(), 60);
    EXPECT_EQ(dialog.CbLote()->currentText(), QStringLiteral("01"));
    // The stored number has no punctuation; the field puts a hyphen before the last digit, so
    // 123456 would read 12345-6.
    EXPECT_EQ(dialog.EdRegistroANS()->text(), FRegistro.left(5) + QLatin1Char('-') + FRegistro.right(1));
    EXPECT_EQ(dialog.EdNome()->text(), QStringLiteral("OPERADORA ATUAL SAUDE"));
    EXPECT_EQ(dialog.EdCNPJ()->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_FALSE(dialog.CkInclusao()->isChecked());
    // The dialog has not been shown yet, so isVisible() would be false for every child.
    // isVisibleTo tells whether the button would appear along with the dialog.
    EXPECT_TRUE(dialog.BtnNuvem()->isVisibleTo(&dialog));

    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.EdRegistroANS());
}

TEST_F(NewCompetenceDialog, LeavingTheRegistrationPadsANumberWithZeros)
{
    TfrmNovaCompetencia dialog;
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus exists only in an active window; without this wait focusWidget() could be
    // null and the checks below would fail at random.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.EdRegistroANS()->setFocus();
    dialog.EdRegistroANS()->clear();
    dialog.EdRegistroANS()->setCursorPosition(0);
    QTest::keyClicks(dialog.EdRegistroANS(), QStringLiteral("1234"));
    QTest::keyClick(dialog.EdRegistroANS(), Qt::Key_Return); // Enter moves to the next field
    EXPECT_EQ(QApplication::focusWidget(), dialog.EdNome());
    // The four digits are padded on the left to six, 001234, and then masked as 00123-4.
    EXPECT_EQ(dialog.EdRegistroANS()->text(), QStringLiteral("00123-4"));
}

TEST_F(NewCompetenceDialog, BadInputIsRefusedWithAllItsAlertsAndNothingIsStored)
{
    // This row is the duplicate that the third case runs into, and also the single row that every
    // case must still find at the end.
    NovaCompetencia(FRegistro, QStringLiteral("OPERADORA JA CADASTRADA"), QStringLiteral("2024/02"), "05");
    struct Case
    {
        const char *Name;
        QString Registro;
        const char *Nome;
        const char *CNPJ;
        const char *Competencia;
        const char *Lote;
        QStringList Alerts;
    };
    // The invalid registration keeps its first five digits and moves the last one up by one, with
    // 9 turning into 0, so only the check digit is wrong. The CNPJ ends in 82 where the valid one
    // ends in 81, and the name has a single word. The last case is valid in itself and fails only
    // on the stored month and batch.
    const Case cases[] = {
        {"empty", "", "", "", "2024/02", "01",
         {"O Registro ANS não foi informado.", "O CNPJ não foi informado.", "O Nome não foi informado."}},
        {"invalid", FRegistro.left(5) + QString::number((FRegistro.right(1).toInt() + 1) % 10), "OPERADORA", "11222333000182", "2024/02", "01",
         {"O Registro ANS informado é inválido.", "O CNPJ é inválido.", "Razão Social deve ter mais de uma palavra."}},
        {"same competence and batch", FRegistro, "OPERADORA NOVA SAUDE", "11222333000181", "2024/02", "05",
         {"Já Existe Competência e Lote Cadastrados com essas Informações"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The message list carries over from one case to the next, so without this the size check
        // would fail from the second case on.
        MVWindows::ClearShownMessages();
        TfrmNovaCompetencia dialog;
        Preencher(dialog, c.Registro, QString::fromUtf8(c.Nome), QString::fromLatin1(c.CNPJ),
                  QString::fromLatin1(c.Competencia), QString::fromLatin1(c.Lote));
        // The alert opens inside Confirmar, so its answer has to be waiting before the call.
        MVWindows::setNextAnswer(MVWindows::mrCancel); // the alert window
        EXPECT_FALSE(dialog.Confirmar());
        // One window must carry all the alerts of the case together. ASSERT is used because at(0)
        // below needs an entry.
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        const TMVShownMessage &shown = MVWindows::ShownMessages().at(0);
        EXPECT_EQ(shown.Kind, QStringLiteral("alert"));
        EXPECT_EQ(shown.Title, QStringLiteral("Informações Inválidas"));
        for (const QString &alert : c.Alerts)
            EXPECT_TRUE(shown.Text.contains(alert)) << alert.toStdString() << " in " << shown.Text.toStdString();
        EXPECT_EQ(Competencias(), QStringLiteral("1"));
    }
}

TEST_F(NewCompetenceDialog, GoodInputStoresTheOperatorAndTheCompetenceWithItsFlags)
{
    // The operator exists with another name: the typed one replaces it.
    NovaCompetencia(FRegistro, QStringLiteral("NOME ANTIGO SAUDE"), QStringLiteral("2024/02"));
    TfrmNovaCompetencia dialog;
    Preencher(dialog, FRegistro, QStringLiteral("NOME NOVO SAUDE"), QStringLiteral("11222333000181"),
              QStringLiteral("2024/02"), QStringLiteral("07"));
    // The first and third flags are ticked and the middle one is not, so a mix-up with the middle
    // column shows as a wrong S or N.
    dialog.CkInclusao()->setChecked(true);
    dialog.CkVinculacao()->setChecked(true);
    // The queries below use the new row's key, which has a meaning only after a successful store.
    ASSERT_TRUE(dialog.Confirmar());
    EXPECT_TRUE(MVWindows::ShownMessages().isEmpty());
    const QString where = QStringLiteral(" from OperadoraCompetencia where OperadoraCompetencia_ID = ")
                          + QString::number(dialog.NovaCompetencia_ID());
    // Screen and table differ in form: "2024/02" is stored as 202402 and batch "07" as the number
    // 7.
    EXPECT_EQ(Valor(QStringLiteral("select Competencia") + where), QStringLiteral("202402"));
    EXPECT_EQ(Valor(QStringLiteral("select Lote") + where), QStringLiteral("7"));
    EXPECT_EQ(Valor(QStringLiteral("select Operadora_ID") + where), FRegistro);
    EXPECT_EQ(Valor(QStringLiteral("select IsencaoOnusInclusao") + where), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select IsencaoOnusAlteracao") + where), QStringLiteral("N"));
    EXPECT_EQ(Valor(QStringLiteral("select IsencaoOnusVinculacao") + where), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from Operadora where Operadora_ID = '") + FRegistro
                    + QLatin1Char('\'')),
              QStringLiteral("NOME NOVO SAUDE"));
    // The operator and month are the same in both rows; the different batch is what lets the
    // second one in.
    EXPECT_EQ(Competencias(), QStringLiteral("2"));
}

TEST_F(NewCompetenceDialog, OkButtonClosesOnlyWhenStored)
{
    TfrmNovaCompetencia dialog;
    // The dialog is a local variable and is still read after it closes, so it must not delete
    // itself.
    dialog.SetFreeOnExit(false);
    dialog.show();
    MVWindows::setNextAnswer(MVWindows::mrCancel);
    // An empty registration makes the first click fail, which has to leave the dialog open for
    // correction.
    dialog.EdRegistroANS()->clear();
    dialog.BtnOK()->click();
    EXPECT_TRUE(dialog.isVisible());
    Preencher(dialog, FRegistro, QStringLiteral("OPERADORA BOA SAUDE"), QStringLiteral("11222333000181"),
              QStringLiteral("2025/01"));
    dialog.BtnOK()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The cloud button is exercised against a local API in TestNetworkScreens.
TEST_F(NewCompetenceDialog, SearchButtonOpensTheOperatorSearch)
{
    TfrmNovaCompetencia dialog;
    // The name is kept so that the cancelled search can be shown to leave the field as it was.
    const QString nome = dialog.EdNome()->text();
    MVWindows::setNextAnswer(MVWindows::mrCancel); // the search window, closed without a choice
    dialog.BtnPesquisar()->click();
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Kind, QStringLiteral("form"));
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Pesquisar - Operadora"));
    EXPECT_EQ(dialog.EdNome()->text(), nome);

    // With a search installed, the chosen operator's name and CNPJ come in.
    NovaCompetencia(FRegistro, QStringLiteral("OPERADORA PESQUISADA SAUDE"), QStringLiteral("2024/03"));
    TfrmNovaCompetencia::SetPesquisaOperadora([this](QWidget *) { return FRegistro; });
    dialog.BtnPesquisar()->click();
    // The search function is static and its lambda holds this fixture's pointer, so it is taken
    // out before the fixture goes away and later tests do not call it.
    TfrmNovaCompetencia::SetPesquisaOperadora({});
    EXPECT_EQ(dialog.EdNome()->text(), QStringLiteral("OPERADORA PESQUISADA SAUDE"));
    EXPECT_EQ(dialog.EdCNPJ()->text(), QStringLiteral("11.222.333/0001-81"));
}

TEST_F(NewCompetenceDialog, NovaOnTheSelectionScreenAddsTheRowAndFocusesTheFirst)
{
    NovaCompetencia(FRegistro, QStringLiteral("OPERADORA ALFA SAUDE"), QStringLiteral("2024/01"));
    TQBFWFrmSelOperadoraCompetencia screen;
    ASSERT_EQ(screen.Visiveis().size(), 1);
    // The handler is registered before the click because the dialog runs modally inside it, and
    // the test gets control back only once it has closed.
    WhenModal<TfrmNovaCompetencia>([this](TfrmNovaCompetencia *dialog) {
        Preencher(*dialog, FRegistro, QStringLiteral("OPERADORA ALFA SAUDE"), QStringLiteral("11222333000181"),
                  QStringLiteral("2023/12"));
        dialog->BtnOK()->click();
    });
    screen.BtnNova()->click();
    ASSERT_EQ(screen.Visiveis().size(), 2);
    // The new month is older than 2024/01, so it comes second, while the selection goes to row 0
    // and not to the row just added.
    EXPECT_EQ(screen.Visiveis().at(1).Competencia, QStringLiteral("202312"));
    EXPECT_EQ(screen.LinhaAtual(), 0);
    EXPECT_TRUE(screen.BtnSelecionar()->isEnabled());
}
