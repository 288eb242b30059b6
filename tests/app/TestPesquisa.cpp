// The search windows on a real working file: the look-ups, the locate
// dialog, the window's width and its keyboard.
#include "TestDuploClique.h"
#include "TestLumoHome.h"

#include <Tdmdb2Pesquisa.h>
#include <competencia/TfrmNovaCompetencia.h>
#include <lista/TMVListaModel.h>
#include <pesquisa/TMVFrmDBLocate.h>
#include <pesquisa/TPesquisa.h>
#include <pesquisa/TfrmPesquisa.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Tests the search windows with rows of their own, both directly and through the look-up calls
// that return the chosen key. A look-up blocks until its window closes, so a handler is registered
// first and works the window from inside, waiting for the load before it touches the grid. Locate
// opens from the grid as a second modal window, so its handler is nested in the first. An empty
// result means that nothing was chosen.
class Pesquisa : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
    }

    // Needs the connection that SetUp opened. A failure here ends only this helper, and the SQL
    // text is added to the report.
    static void Exec(const QString &sql)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
    }

    // Providers of one operator, keys from 1 in the order given.
    static void Prestadores(const QStringList &nomes)
    {
        // The operator goes in first because each provider row refers to it by its key.
        Exec(QStringLiteral("insert into Operadora (Operadora_ID, Nome, CNPJ) values ('111111', 'A', '1')"));
        // Keys start at 1 and list positions at 0, so the second name gets key 2. Tests rely on
        // this when they expect "2" for the second row.
        for (int id = 1; id <= nomes.size(); ++id)
            Exec(QStringLiteral("insert into Prestador (Prestador_ID, Operadora_ID, RazaoSocial) values (%1, '111111', "
                                "'%2')")
                     .arg(id)
                     .arg(nomes.at(id - 1)));
    }

    // Types any text, accents included, one key event per character.
    static void Digitar(QWidget *campo, const QString &texto)
    {
        // The key code is left unknown and the character travels as the event's text.
        // QTest::keyClicks maps characters to key codes and does not handle accented ones such as
        // "ã".
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // The default column 1 holds the provider's name; the municipality window has its name in
    // column 2 and passes that.
    static QString Atual(TfrmPesquisa &janela, int coluna = 1)
    {
        return janela.Model()->data(janela.Model()->index(janela.LinhaAtual(), coluna)).toString();
    }
};

} // namespace

TEST_F(Pesquisa, WindowWidthIsItsColumnsPlus40ButNeverBelowItsHeight)
{
    struct Case
    {
        QList<int> Colunas;
        int Largura;
    };
    // Columns of 100, 200 and 50 make 350, and 390 with the margin, so the height of 400 wins;
    // 300, 300 and 50 give 690. The last two sit on the edge: 360 gives exactly 400, and 361 gives
    // 401.
    const Case cases[] = {{{100, 200, 50}, 400}, {{300, 300, 50}, 690}, {{360}, 400}, {{361}, 401}};
    for (const Case &c : cases)
        EXPECT_EQ(TfrmPesquisa::LarguraJanela(c.Colunas, 400), c.Largura);

    // The real window, three columns, 400 pixels high.
    TfrmPesquisa janela(Tdmdb2Pesquisa::Operadora());
    // The height of 400 is the lower limit for the width. The starting width of 500 matches
    // neither result, so an adjustment that did nothing would be noticed.
    janela.resize(500, 400);
    // Only the first two cases have three widths, one for each column of this window; indexing a
    // third width in the others would run past their end.
    for (const Case &c : {cases[0], cases[1]}) {
        for (int i = 0; i < 3; ++i)
            janela.Grade()->setColumnWidth(i, c.Colunas.at(i));
        janela.AjustarLargura();
        EXPECT_EQ(janela.width(), c.Largura);
    }
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Pesquisar - Operadora"));
}

TEST_F(Pesquisa, TypingALetterInTheGridOpensLocateWithItAndEscReturnsNothing)
{
    Prestadores({QStringLiteral("BETA"), QStringLiteral("SILVA LTDA")});
    // These are filled inside the handlers and checked after the look-up returns, when both
    // windows are gone.
    QString texto;
    int cursor = -1;
    QString campo;
    WhenModal<TfrmPesquisa>([&](TfrmPesquisa *janela) {
        janela->AguardarCarga();
        EXPECT_EQ(janela->LblRegistros()->text(), QStringLiteral("Registros: 2"));
        // This handler must be in place before the letter is typed, because the key press opens
        // the locate window and does not return until it closes.
        WhenModal<TMVFrmDBLocate>([&](TMVFrmDBLocate *localizar) {
            texto = localizar->EdTexto()->text();
            cursor = localizar->EdTexto()->cursorPosition();
            // Selected text would be replaced by the next letter typed. With no selection and the
            // cursor after the first letter, typing carries on the word.
            EXPECT_FALSE(localizar->EdTexto()->hasSelectedText());
            campo = localizar->CbCampo()->currentText();
            EXPECT_EQ(QApplication::focusWidget(), localizar->EdTexto());
            localizar->reject();
        });
        janela->Grade()->setFocus();
        QTest::keyClick(janela->Grade(), Qt::Key_S);
        // The locate window is already closed here, so Escape goes to the grid and ends the search
        // itself.
        QTest::keyClick(janela->Grade(), Qt::Key_Escape);
    });
    EXPECT_EQ(TPesquisa::Pesquisa_Prestador(nullptr), QString());
    EXPECT_EQ(texto, QStringLiteral("s"));
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(campo, QStringLiteral("Razão Social")); // the look-up's default search field
}

TEST_F(Pesquisa, LocateStopsOnTheFirstMatchOrSaysNothingWasFound)
{
    // The mixed-case name lets the cases tell "sil" from "Sil", and the first row, BETA, matches
    // none of the searched texts.
    Prestadores({QStringLiteral("BETA"), QStringLiteral("Silva Ltda"), QStringLiteral("SOUZA"),
                 QStringLiteral("CASA")});
    TfrmPesquisa janela(Tdmdb2Pesquisa::Prestador());
    janela.SetFreeOnExit(false);
    janela.show();
    janela.AguardarCarga();
    struct Case
    {
        const char *Name;
        const char *Texto;
        bool Inteiro;
        bool Maiusculas;
        const char *Encontrado; // empty: not found
    };
    // "sil" matches as a prefix but not as a whole field, because "Silva Ltda" is longer. "souza"
    // finds "SOUZA" as long as letter case is ignored, and once it counts only "Sil" finds the
    // mixed-case name.
    const Case cases[] = {
        {"prefix, no box ticked", "sil", false, false, "Silva Ltda"},
        {"whole field", "sil", true, false, ""},
        {"whole field, the whole name", "souza", true, false, "SOUZA"},
        {"letter case counts", "sil", false, true, ""},
        {"letter case counts, matching", "Sil", false, true, "Silva Ltda"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the first row, so a match left over from an earlier case cannot
        // pass for a new one.
        janela.SelecionarLinha(0);
        MVWindows::ClearShownMessages();
        TMVFrmDBLocate localizar(janela.Model(), janela.Grade(), QStringLiteral("razaosocial"));
        localizar.EdTexto()->setText(QString::fromUtf8(c.Texto));
        localizar.CkCampoInteiro()->setChecked(c.Inteiro);
        localizar.CkMaiusculas()->setChecked(c.Maiusculas);
        // An empty expected name starts with the terminating zero, which reads as false and
        // selects the not-found branch.
        if (*c.Encontrado) {
            EXPECT_TRUE(localizar.Confirmar());
            EXPECT_EQ(Atual(janela), QString::fromUtf8(c.Encontrado));
            EXPECT_TRUE(MVWindows::ShownMessages().isEmpty());
        } else {
            // The warning opens inside Confirmar, so it needs its answer beforehand.
            MVWindows::setNextAnswer(QMessageBox::Ok);
            EXPECT_FALSE(localizar.Confirmar());
            ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
            EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Atenção"));
            EXPECT_EQ(MVWindows::ShownMessages().at(0).Icon, QMessageBox::Warning);
            EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
                      QStringLiteral("Não foi possível localizar o campo: \r\n\r\nRazão Social: ")
                          + QString::fromUtf8(c.Texto));
            EXPECT_EQ(Atual(janela), QStringLiteral("BETA")); // the list did not move
        }
    }
}

TEST_F(Pesquisa, LocateDialogOffersTheVisibleFieldsInAlphabeticalOrder)
{
    TfrmPesquisa janela(Tdmdb2Pesquisa::Municipio());
    // The field is named in capitals and appears under its label, "Nome". The list is sorted by
    // these labels, not by their place in the grid.
    TMVFrmDBLocate localizar(janela.Model(), janela.Grade(), QStringLiteral("NOME"), QStringLiteral("Cur"));
    QStringList campos;
    for (int i = 0; i < localizar.CbCampo()->count(); ++i)
        campos << localizar.CbCampo()->itemText(i);
    EXPECT_EQ(campos, QStringList({"Código", "Nome", "UF"}));
    EXPECT_EQ(localizar.CbCampo()->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(localizar.EdTexto()->text(), QStringLiteral("Cur"));
    EXPECT_EQ(localizar.EdTexto()->cursorPosition(), 3);
    EXPECT_FALSE(localizar.CkCampoInteiro()->isChecked());

    // An unknown default field is not an error: the choice falls on the first label in
    // alphabetical order.
    TMVFrmDBLocate semPadrao(janela.Model(), janela.Grade(), QStringLiteral("NaoExiste"));
    EXPECT_EQ(semPadrao.CbCampo()->currentText(), QStringLiteral("Código"));
}

TEST_F(Pesquisa, MunicipalityChosenByKeyboardGivesItsCode)
{
    WhenModal<TfrmPesquisa>([](TfrmPesquisa *janela) {
        janela->AguardarCarga();
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Pesquisar - Municípios"));
        WhenModal<TMVFrmDBLocate>([](TMVFrmDBLocate *localizar) {
            EXPECT_EQ(localizar->EdTexto()->text(), QStringLiteral("S"));
            // The rest of the name is added after the "S" that opened the window, which works only
            // because that letter is not selected.
            Digitar(localizar->EdTexto(), QStringLiteral("ão Paulo"));
            EXPECT_EQ(localizar->EdTexto()->text(), QStringLiteral("São Paulo"));
            // Brazil has other municipalities whose names begin the same way, such as São Paulo do
            // Potengi. Matching the whole field rules them out.
            localizar->CkCampoInteiro()->setChecked(true);
            localizar->BtnOK()->click();
        });
        janela->Grade()->setFocus();
        Digitar(janela->Grade(), QStringLiteral("S")); // "S" + "ão Paulo"
        EXPECT_EQ(Atual(*janela, 2), QStringLiteral("São Paulo"));
        // Back in the grid, Return chooses the located row, and the look-up returns its code
        // rather than its name.
        QTest::keyClick(janela->Grade(), Qt::Key_Return);
    });
    EXPECT_EQ(TPesquisa::Pesquisa_Municipio(nullptr), QStringLiteral("3550308"));
}

TEST_F(Pesquisa, SelectAndDoubleClickChooseCloseCancels)
{
    Prestadores({QStringLiteral("ALFA"), QStringLiteral("BETA")});
    WhenModal<TfrmPesquisa>([](TfrmPesquisa *janela) {
        janela->AguardarCarga();
        // Row 1 is the second provider, so choosing it must give key 2. The double click below
        // takes the first row and gives 1, which shows that the clicked row decides.
        janela->SelecionarLinha(1);
        janela->AcSelecionar()->trigger();
    });
    EXPECT_EQ(TPesquisa::Pesquisa_Prestador(nullptr), QStringLiteral("2"));

    WhenModal<TfrmPesquisa>([](TfrmPesquisa *janela) {
        janela->AguardarCarga();
        DuploClique(janela->Grade(), janela->Model()->index(0, 1));
    });
    EXPECT_EQ(TPesquisa::Pesquisa_Prestador(nullptr), QStringLiteral("1"));

    WhenModal<TfrmPesquisa>([](TfrmPesquisa *janela) {
        janela->AguardarCarga();
        // A row is available when the window is closed, yet the result must be empty, because
        // closing is not choosing.
        janela->AcFechar()->trigger();
    });
    EXPECT_EQ(TPesquisa::Pesquisa_Prestador(nullptr), QString());
}

TEST_F(Pesquisa, NewCompetenceSearchButtonBringsTheChosenOperator)
{
    const QString registro = RegistrosValidos(1).value(0);
    NovaCompetencia(registro, QStringLiteral("OPERADORA PESQUISADA SAUDE"), QStringLiteral("2024/03"));
    TfrmNovaCompetencia dialog;
    dialog.EdRegistroANS()->clear();
    // No substitute search function is set here, so the button has to open the real window and the
    // choice travels back through it.
    WhenModal<TfrmPesquisa>([](TfrmPesquisa *janela) {
        janela->AguardarCarga();
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Pesquisar - Operadora"));
        EXPECT_EQ(janela->Model()->data(janela->Model()->index(0, 2)).toString(),
                  QStringLiteral("11.222.333/0001-81")); // the CNPJ column's mask
        // No row is selected by hand: once the load ends, Return must act on the first row, which
        // holds the operator created above.
        QTest::keyClick(janela->Grade(), Qt::Key_Return);
    });
    dialog.BtnPesquisar()->click();
    EXPECT_EQ(dialog.EdNome()->text(), QStringLiteral("OPERADORA PESQUISADA SAUDE"));
    EXPECT_EQ(dialog.EdCNPJ()->text(), QStringLiteral("11.222.333/0001-81"));
}
