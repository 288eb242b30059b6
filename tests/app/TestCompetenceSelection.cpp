// The current competence on real working files: the first run, the
// selection screen with its filters, recording the choice, deleting the
// competence in use, and the main window around them.
#include "TestLumoHome.h"
#include "TestMainWindowHarness.h"

#include <TLumoInfoBar.h>
#include <competencia/TQBFWFrmSelOperadoraCompetencia.h>
#include <TViewMain.h>
#include <TViewMainActions.h>
#include <TViewMainController.h>
#include <TViewMainWorkspace.h>
#include <competencia/TCompetenciaAtual.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

using TPeriodo = TQBFWFrmSelOperadoraCompetencia::TPeriodo;

// Base for the tests of the selection screen and of the main window around it. A test calls
// WithDatabase first and then, if it needs rows, DezCompetencias, which fills FA, FB and FChaves;
// before that the three are empty. The static helpers read the visible rows of a screen or the
// messages shown so far.
class CompetenceSelection : public TestLumoHome
{
protected:
    // Ten competences of operator A (2023/01 to 2023/10) and two of B.
    void DezCompetencias()
    {
        // ASSERT_EQ may be used here because the function returns void. It also guards the two
        // at() calls, which need both entries.
        const QStringList registros = RegistrosValidos(2);
        ASSERT_EQ(registros.size(), 2);
        FA = registros.at(0);
        FB = registros.at(1);
        // The month is padded to two digits, so 3 gives "2023/03". Keys are added in month order,
        // which makes FChaves.at(4) 2023/05 and FChaves.at(8) 2023/09. The keys of operator B are
        // not kept.
        for (int month = 1; month <= 10; ++month)
            FChaves << NovaCompetencia(FA, QStringLiteral("OPERADORA ALFA SAUDE"),
                                       QStringLiteral("2023/%1").arg(month, 2, 10, QLatin1Char('0')));
        NovaCompetencia(FB, QStringLiteral("OPERADORA BETA SAUDE"), QStringLiteral("2023/05"));
        NovaCompetencia(FB, QStringLiteral("OPERADORA BETA SAUDE"), QStringLiteral("2023/06"));
    }

    // Puts the visible rows into short form, the first character of the operator and the
    // competence, as the text shown when a row count is wrong.
    static QStringList Competencias(const TQBFWFrmSelOperadoraCompetencia &screen)
    {
        QStringList list;
        for (const auto &linha : screen.Visiveis())
            list << linha.Operadora_ID.left(1) + QLatin1Char(':') + linha.Competencia;
        return list;
    }

    // Returns the position of a key among the visible rows, or -1 when the filters leave it out.
    // The position depends on operator and period, so it has to be looked up again after either
    // changes.
    static int IndiceDe(const TQBFWFrmSelOperadoraCompetencia &screen, int chave)
    {
        for (int i = 0; i < screen.Visiveis().size(); ++i) {
            if (screen.Visiveis().at(i).OperadoraCompetencia_ID == chave)
                return i;
        }
        return -1;
    }

    // Kind and title must match exactly, the text only at its start. With textStart left out any
    // text matches, since every string starts with the empty one.
    static bool Mostrou(const QString &kind, const QString &title, const QString &textStart = QString())
    {
        for (const TMVShownMessage &m : MVWindows::ShownMessages()) {
            if (m.Kind == kind && m.Title == title && m.Text.startsWith(textStart))
                return true;
        }
        return false;
    }

    QString FA;
    QString FB;
    // Keys of operator A's competences, oldest first, while the screen lists the newest first.
    QList<int> FChaves;
};

} // namespace

TEST_F(CompetenceSelection, FirstRunInAnEmptyFolderSaysThereIsNoCompetenceAndOpensTheSelection)
{
    // Answers are used up in the order they are queued, so this order has to follow the order in
    // which the windows open.
    MVWindows::setNextAnswer(QMessageBox::Ok);     // the message
    MVWindows::setNextAnswer(MVWindows::mrCancel); // the selection screen
    MainWindow main;
    main.Activate();

    EXPECT_TRUE(QFileInfo::exists(Home(QStringLiteral("lumo.rpsd"))));
    EXPECT_TRUE(QFileInfo::exists(Home(QStringLiteral("lumo.ini"))));
    const QList<TMVShownMessage> &shown = MVWindows::ShownMessages();
    // Fatal on purpose: the checks below index both entries.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).Kind, QStringLiteral("message"));
    EXPECT_EQ(shown.at(0).Title, QStringLiteral("Atenção"));
    EXPECT_EQ(shown.at(0).Icon, QMessageBox::Warning);
    EXPECT_EQ(shown.at(0).Text,
              QStringLiteral("Não existe nenhuma Operadora/Competência cadastrada para este banco de dados.\r\n\r\n"
                             "O formulário para cadastrar uma Operadora/Competência será aberto automaticamente."));
    EXPECT_EQ(shown.at(1).Kind, QStringLiteral("form"));
    EXPECT_EQ(shown.at(1).Title, QStringLiteral("Selecionar Operadora e Competência"));
    // Nothing left over proves that both the message and the selection screen took their answer.
    EXPECT_EQ(MVWindows::PendingAnswers(), 0);

    // Cancelled: the file is open, nothing is selected.
    EXPECT_FALSE(main.Window.MainArea()->isVisible());
    EXPECT_FALSE(main.Window.InfoBar()->isVisible());
    EXPECT_TRUE(main.Action("alSelecionarOperadora")->isEnabled());
    EXPECT_TRUE(main.Action("alFechar")->isEnabled());
    EXPECT_FALSE(main.Action("alValidarDados")->isEnabled());
}

TEST_F(CompetenceSelection, EmptyFileGivesAnEmptyListWithSelectingAndDeletingDisabled)
{
    WithDatabase();
    TQBFWFrmSelOperadoraCompetencia screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Selecionar Operadora e Competência"));
    EXPECT_EQ(screen.BtnNova()->text(), QStringLiteral("&Nova"));
    EXPECT_EQ(screen.Grid()->rowCount(), 0);
    EXPECT_FALSE(screen.BtnSelecionar()->isEnabled());
    EXPECT_FALSE(screen.BtnExcluir()->isEnabled());
    EXPECT_TRUE(screen.BtnNova()->isEnabled());

    // RegistrarEscolha and Excluir are called directly because their buttons are disabled with no
    // row. Each one then shows a message, which needs an answer of its own.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(screen.RegistrarEscolha());
    MVWindows::setNextAnswer(QMessageBox::Ok);
    screen.Excluir();
    ASSERT_EQ(MVWindows::ShownMessages().size(), 2);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
              QStringLiteral("Selecione a Operadora e a competência. com os quais deseja Trabalhar !"));
    EXPECT_EQ(MVWindows::ShownMessages().at(1).Text,
              QStringLiteral("Não existe nenhum Trimestre/Operadora para Excluir."));
}

TEST_F(CompetenceSelection, FiltersByOperatorAndPeriod)
{
    WithDatabase();
    DezCompetencias();
    TMVApplication &app = TMVApplication::GetInstance();
    // Both variables have to be set before the screen is built, since the checks right after it
    // expect the operator and the row to be preselected.
    app.SetVar(QStringLiteral("Operadora_ID"), FA);
    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(FChaves.at(8))); // 2023/09

    TQBFWFrmSelOperadoraCompetencia screen;
    // The current operator is preselected, "Últimos 4" chosen, the current
    // competence focused.
    EXPECT_EQ(screen.CbOperadora()->count(), 3);
    EXPECT_EQ(screen.CbOperadora()->itemText(0), QStringLiteral("Todos"));
    // The registration number is shown with a dash before its last digit, so 123456 would read
    // "<12345-6> OPERADORA ALFA SAUDE".
    EXPECT_EQ(screen.CbOperadora()->currentText(),
              QStringLiteral("<") + FA.left(5) + QLatin1Char('-') + FA.right(1) + QStringLiteral("> OPERADORA ALFA SAUDE"));
    EXPECT_EQ(screen.Periodo(), TPeriodo::Ultimos4);
    EXPECT_FALSE(screen.CbTrimestre()->isEnabled());
    EXPECT_EQ(screen.Visiveis().size(), 4);
    // The newest row comes first, so 2023/10 is row 0 and the current 2023/09 is row 1.
    EXPECT_EQ(screen.LinhaAtual(), 1);
    EXPECT_TRUE(screen.BtnSelecionar()->isEnabled());

    // The grid shows the values formatted.
    const QStringList cells = {screen.Grid()->item(0, 0)->text(), screen.Grid()->item(0, 1)->text(),
                               screen.Grid()->item(0, 2)->text(), screen.Grid()->item(0, 3)->text(),
                               screen.Grid()->item(0, 4)->text()};
    EXPECT_EQ(cells, (QStringList{FA.left(5) + QLatin1Char('-') + FA.right(1), "2023/10", "01",
                                  "OPERADORA ALFA SAUDE", "11.222.333/0001-81"}));

    // One filter setting and the rows it must leave. Trimestre is written as the list shows it
    // ("2023/05"), First and Last as the rows hold it ("202305"). "Last 4" takes the first four
    // rows of the ordered list, not four per operator: with every operator chosen they are all
    // A's, 202310 to 202307.
    struct Case
    {
        const char *Name;
        int Operadora; // index in the operator list
        TPeriodo Periodo;
        const char *Trimestre; // "" leaves "Todos"
        int Rows;
        const char *First;
        const char *Last;
    };
    // Rows are ordered by operator (A before B), newest competence first.
    const Case cases[] = {
        {"A, last 4", 1, TPeriodo::Ultimos4, "", 4, "202310", "202307"},
        {"A, last 8", 1, TPeriodo::Ultimos8, "", 8, "202310", "202303"},
        {"A, all", 1, TPeriodo::Todos, "", 10, "202310", "202301"},
        {"every operator, all", 0, TPeriodo::Todos, "", 12, "202310", "202305"},
        {"every operator, last 4", 0, TPeriodo::Ultimos4, "", 4, "202310", "202307"},
        {"every operator, specified", 0, TPeriodo::Especificar, "2023/05", 2, "202305", "202305"},
        {"B, specified", 2, TPeriodo::Especificar, "2023/06", 1, "202306", "202306"},
        {"B, specified month it lacks", 2, TPeriodo::Especificar, "2023/01", 0, "", ""},
    };
    // All cases run on the same screen, so each sets operator and period anew and does not rely on
    // what the one before left.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        screen.CbOperadora()->setCurrentIndex(c.Operadora);
        screen.SetPeriodo(c.Periodo);
        if (*c.Trimestre) {
            const int index = screen.CbTrimestre()->findText(QString::fromLatin1(c.Trimestre));
            ASSERT_GT(index, 0);
            screen.CbTrimestre()->setCurrentIndex(index);
        }
        ASSERT_EQ(screen.Visiveis().size(), c.Rows) << Competencias(screen).join(' ').toStdString();
        EXPECT_EQ(screen.Grid()->rowCount(), c.Rows);
        // first() and last() may not be called on an empty list, and one case expects no rows.
        if (c.Rows > 0) {
            EXPECT_EQ(screen.Visiveis().first().Competencia, QString::fromLatin1(c.First));
            EXPECT_EQ(screen.Visiveis().last().Competencia, QString::fromLatin1(c.Last));
        }
        EXPECT_EQ(screen.BtnSelecionar()->isEnabled(), c.Rows > 0);
    }
    // In "every operator, all" A's rows come before B's.
    screen.CbOperadora()->setCurrentIndex(0);
    screen.SetPeriodo(TPeriodo::Todos);
    // A's ten rows take the places 0 to 9, so B starts at 10.
    EXPECT_EQ(screen.Visiveis().at(9).Operadora_ID, FA);
    EXPECT_EQ(screen.Visiveis().at(10).Operadora_ID, FB);

    // Choosing "Especificar" again starts from "Todos"; other periods ignore
    // the competence list and disable it.
    screen.SetPeriodo(TPeriodo::Especificar);
    EXPECT_TRUE(screen.CbTrimestre()->isEnabled());
    EXPECT_EQ(screen.CbTrimestre()->currentIndex(), 0);
    // There are twelve rows, but 2023/05 and 2023/06 exist for both operators and are listed once,
    // which leaves ten.
    EXPECT_EQ(screen.CbTrimestre()->count(), 11); // "Todos" and ten distinct competences
    EXPECT_EQ(screen.CbTrimestre()->itemText(1), QStringLiteral("2023/10"));
    screen.CbTrimestre()->setCurrentIndex(screen.CbTrimestre()->findText(QStringLiteral("2023/05")));
    screen.SetPeriodo(TPeriodo::Todos);
    EXPECT_FALSE(screen.CbTrimestre()->isEnabled());
    // 2023/05 was still chosen when the period changed. Getting all twelve rows back shows that it
    // no longer filters.
    EXPECT_EQ(screen.Visiveis().size(), 12);

    // With LUMO_SCREENSHOT_DIR set, the screen with its rows is saved there
    // as a picture (for looking at it; nothing is compared).
    const QString folder = qEnvironmentVariable("LUMO_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        screen.show();
        // Lets the window lay itself out and paint before the picture is taken.
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.grab().save(folder + QStringLiteral("/selecao-com-dados.png"), "PNG"));
    }
}

TEST_F(CompetenceSelection, EnterOnTheListRecordsTheChoiceAndKeepsTheScreenOpen)
{
    WithDatabase();
    DezCompetencias();
    TQBFWFrmSelOperadoraCompetencia screen;
    screen.SetPeriodo(TPeriodo::Todos);
    screen.show();
    // With no current operator the rows of both are listed, so row 2 is A's third newest, 2023/08.
    screen.SetLinhaAtual(2);
    const int chave = screen.Visiveis().at(2).OperadoraCompetencia_ID;
    screen.Grid()->setFocus();
    QTest::keyClick(screen.Grid(), Qt::Key_Return);

    EXPECT_TRUE(screen.isVisible());
    // 0 is the result of a dialog that has not been accepted. Together with isVisible it shows
    // that Enter stored the choice without closing the screen.
    EXPECT_EQ(screen.result(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select OperadoraCompetencia_ID from Opcao where Opcao_ID = 1")),
              QString::number(chave));
    EXPECT_EQ(Valor(QStringLiteral("select Operadora_ID from Opcao where Opcao_ID = 1")),
              screen.Visiveis().at(2).Operadora_ID);
    // The choice is kept in two places, row 1 of Opcao for the next start and the application
    // variable for the running program, and both have to agree.
    EXPECT_EQ(TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID")),
              QString::number(chave));
}

TEST_F(CompetenceSelection, SelectingARowRecordsItTheHeaderShowsItAndTheNextStartLoadsIt)
{
    WithDatabase();
    DezCompetencias();
    // Stays 0 if the handler below never runs; the ASSERT_GT after Activate turns that into a
    // clear failure.
    int escolhida = 0;
    MVWindows::setNextAnswer(QMessageBox::Ok); // "não foi possível identificar/selecionar a última..."
    WhenModal<TQBFWFrmSelOperadoraCompetencia>([&escolhida](TQBFWFrmSelOperadoraCompetencia *screen) {
        screen->CbOperadora()->setCurrentIndex(2); // B
        screen->SetPeriodo(TPeriodo::Todos);
        // B has two rows, 2023/06 and then 2023/05, so row 1 is the older one.
        screen->SetLinhaAtual(1); // 2023/05
        escolhida = screen->Visiveis().at(1).OperadoraCompetencia_ID;
        screen->BtnSelecionar()->click();
    });
    {
        // The inner block destroys the first main window before the connection is closed, as at
        // the end of a real run.
        MainWindow main;
        main.Activate();
        ASSERT_GT(escolhida, 0);
        EXPECT_EQ(Valor(QStringLiteral("select OperadoraCompetencia_ID from Opcao where Opcao_ID = 1")),
                  QString::number(escolhida));
        EXPECT_EQ(Valor(QStringLiteral("select Operadora_ID from Opcao where Opcao_ID = 1")), FB);

        TLumoInfoBar *bar = main.Window.InfoBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->RegistroAns(), FB.left(5) + QLatin1Char('-') + FB.right(1));
        EXPECT_EQ(bar->Nome(), QStringLiteral("OPERADORA BETA SAUDE"));
        EXPECT_EQ(bar->Cnpj(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(bar->Competencia(), QStringLiteral("2023/05"));
        EXPECT_EQ(bar->Lote(), QStringLiteral("01"));
        const TMVApplication &app = TMVApplication::GetInstance();
        // The variable holds the competence without the slash, while the header above shows
        // 2023/05.
        EXPECT_EQ(app.GetVarText(QStringLiteral("Competencia")), QStringLiteral("202305"));
        EXPECT_EQ(app.GetVarText(QStringLiteral("Operadora_ID")), FB);
        EXPECT_EQ(app.GetVarText(QStringLiteral("nome_operadora")), QStringLiteral("OPERADORA BETA SAUDE"));
        EXPECT_EQ(app.GetVarText(QStringLiteral("cnpj_operadora")), QStringLiteral("11222333000181"));

        // The state of a selected competence.
        EXPECT_TRUE(main.Window.MainArea()->isVisible());
        for (const char *name : {"alValidarDados", "alGerarArquivoXML", "alImportarMovimento", "alBDManutencao",
                                 "alOpcao", "alBackupFazer", "alSelecionarOperadora", "alFechar"})
            EXPECT_TRUE(main.Action(name)->isEnabled()) << name;
        EXPECT_EQ(main.Window.HeaderText(), QStringLiteral(" Página Inicial"));
        // The backup reminder of the operator is in place.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from BackupConfig")), QStringLiteral("1"));
        EXPECT_EQ(MVWindows::PendingAnswers(), 0);
    }
    TMVFWDBConnection::GetInstance().Disconnect();

    // The next start loads the same pair without asking.
    TMVApplication::GetInstance().SetVar(QStringLiteral("OperadoraCompetencia_ID"), QStringLiteral("0"));
    MVWindows::ClearShownMessages();
    MainWindow again;
    again.Activate();
    EXPECT_TRUE(MVWindows::ShownMessages().isEmpty());
    EXPECT_EQ(again.Window.InfoBar()->Competencia(), QStringLiteral("2023/05"));
    EXPECT_EQ(again.Window.InfoBar()->RegistroAns(), FB.left(5) + QLatin1Char('-') + FB.right(1));
    EXPECT_TRUE(again.Window.MainArea()->isVisible());
}

TEST_F(CompetenceSelection, DeletingTheCompetenceInUseAndCancellingHidesTheWorkingArea)
{
    WithDatabase();
    DezCompetencias();
    const int atual = FChaves.at(4);
    // Recorded before the main window starts, so that Activate loads it without asking; the empty
    // message list below confirms it.
    ASSERT_TRUE(TCompetenciaAtual().Selecionar(atual));
    MainWindow main;
    main.Activate();
    ASSERT_TRUE(main.Window.MainArea()->isVisible());
    ASSERT_TRUE(MVWindows::ShownMessages().isEmpty());

    int restantes = -1;
    // The handler runs while trigger() below is waiting for the selection screen, so it has to be
    // registered first. It also has to close the screen itself, or trigger() would not return.
    WhenModal<TQBFWFrmSelOperadoraCompetencia>([&](TQBFWFrmSelOperadoraCompetencia *screen) {
        // "Últimos 4" of its operator leave it out: the first row is focused.
        EXPECT_EQ(IndiceDe(*screen, atual), -1);
        EXPECT_EQ(screen->LinhaAtual(), 0);
        // The period has to be widened before the row is looked up; under "Últimos 4" IndiceDe
        // would give -1.
        screen->SetPeriodo(TPeriodo::Todos);
        screen->SetLinhaAtual(IndiceDe(*screen, atual));
        MVWindows::setNextAnswer(QMessageBox::Yes);
        screen->BtnExcluir()->click();
        // Counted after the deletion and before the screen closes. The operator filter is still on
        // A, so ten rows become 9 and B's two are not among them.
        restantes = static_cast<int>(screen->Visiveis().size());
        screen->BtnCancelar()->click();
    });
    main.Action("alSelecionarOperadora")->trigger();

    EXPECT_EQ(restantes, 9);
    EXPECT_TRUE(Mostrou(QStringLiteral("message"), QStringLiteral("Excluir"),
                        QStringLiteral("Deseja excluir a Operadora / Competência. ? \r\n\r\nNome: OPERADORA ALFA "
                                       "SAUDE\r\nTrimestre: 2023/05")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OperadoraCompetencia where OperadoraCompetencia_ID = ")
                    + QString::number(atual)),
              QStringLiteral("0"));
    // Cancelling normally keeps the current competence, but here it no longer exists, so the
    // window goes back to the state with nothing selected.
    EXPECT_FALSE(main.Window.MainArea()->isVisible());
    EXPECT_FALSE(main.Window.InfoBar()->isVisible());
    EXPECT_FALSE(main.Action("alValidarDados")->isEnabled());
    EXPECT_TRUE(main.Action("alSelecionarOperadora")->isEnabled());
}

TEST_F(CompetenceSelection, DeletingIsAskedAndNoKeepsTheCompetence)
{
    WithDatabase();
    DezCompetencias();
    TQBFWFrmSelOperadoraCompetencia screen;
    screen.SetPeriodo(TPeriodo::Todos);
    screen.SetLinhaAtual(0);
    // Excluir asks before it returns, so the "No" has to be waiting already.
    MVWindows::setNextAnswer(QMessageBox::No);
    screen.Excluir();
    EXPECT_EQ(screen.Visiveis().size(), 12); // no current operator: every operator's rows
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OperadoraCompetencia")), QStringLiteral("12"));
    // Stays false when the deletion was refused, so a caller does not take the current competence
    // for deleted.
    EXPECT_FALSE(screen.ExcluiuAtual());
}
