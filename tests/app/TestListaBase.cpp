// The base of the register lists on a real working file: the state of the
// commands, the keys, the counts that follow the filter, the filter editor
// and the sorting by a column header.
#include "TestDuploClique.h"
#include "TestLumoHome.h"

#include <base/TMVFrmFiltro.h>
#include <base/TMVFrmLista.h>
#include <lista/TMVListaModel.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// A provider list of the operator "111111" with every command; it counts
// what its commands were asked to do.
class ListaTeste : public TMVFrmLista
{
public:
    // The query is bound to the operator that SetUp inserts, which is also the one Prestadores
    // writes into its rows, so what a test stores through that helper belongs to this list.
    ListaTeste()
    {
        TMVListaConsulta consulta;
        consulta.Sql = QStringLiteral("select * from Prestador where Operadora_ID = :pOperadora_ID order by RazaoSocial");
        consulta.Parametro(QStringLiteral("pOperadora_ID"), QStringLiteral("111111"));
        consulta.CampoChave = QStringLiteral("Prestador_ID");
        // Tests address these columns by position: 0 is the key, 1 the CNES, 2 the name. Texto
        // reads column 2 by default and the sorting test clicks section 1, so a new order here
        // must be carried over to them.
        consulta.Colunas = {TMVListaColuna::Texto(QStringLiteral("Prestador_ID"), QStringLiteral("Código"), 8),
                            TMVListaColuna::Texto(QStringLiteral("CNES"), QStringLiteral("CNES"), 9),
                            TMVListaColuna::Texto(QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 40)};
        // Wrapping the first command in TAcoes makes the whole chain of | work on the set type
        // instead of on single enum values.
        Configurar(consulta, TAcoes(acNovo) | acEditar | acExcluir | acLocalizar | acFiltrar | acImportar | acImprimir);
        // The tests create the list on the stack, so it must not delete itself when it is closed.
        SetFreeOnExit(false);
        resize(700, 400);
    }
    int Novos = 0;
    // The key of the current row at each request to edit, in order of arrival, so a test sees both
    // how often Editar ran and on which row.
    QList<QVariant> Editados;

protected:
    void Novo() override { ++Novos; }
    void Editar() override { Editados << ChaveAtual(); }
};

class ListaBase : public TestLumoHome
{
protected:
    // The order matters: the base points the application folder at an empty directory,
    // WithDatabase creates and opens the working file there, and only then is there a connection
    // for Exec to insert the operator through.
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        Exec(QStringLiteral("insert into Operadora (Operadora_ID, Nome, CNPJ) values ('111111', 'A', '1')"));
    }

    // A statement that fails is reported with its SQL. ASSERT_TRUE needs a function returning void
    // and leaves only this function, so the calling test goes on after the failure.
    static void Exec(const QString &sql)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
    }

    // Stores one provider per name, with keys 1, 2, 3 in the order given and the key padded to
    // seven digits as CNES, so the second name gets key 2 and CNES 0000002. Order by CNES is thus
    // order of insertion, while the list itself starts in order of name. The names go straight
    // into the SQL text and must hold no apostrophe or % marker.
    static void Prestadores(const QStringList &nomes)
    {
        for (int id = 1; id <= nomes.size(); ++id)
            Exec(QStringLiteral("insert into Prestador (Prestador_ID, Operadora_ID, RazaoSocial, CNES) values "
                                "(%1, '111111', '%2', '%3')")
                     .arg(id)
                     .arg(nomes.at(id - 1))
                     .arg(id, 7, 10, QLatin1Char('0')));
    }

    // Rows may be checked only once the load has ended, hence the wait after showing; the events
    // still queued are then handled so that the widgets have caught up with the model.
    static void Mostrar(ListaTeste &lista)
    {
        lista.show();
        lista.AguardarCarga();
        QCoreApplication::processEvents();
    }

    // Reads the model rather than the grid; the row counts in the list's present order, not by
    // key.
    static QString Texto(const ListaTeste &lista, int linha, int coluna = 2)
    {
        return lista.Model()->data(lista.Model()->index(linha, coluna)).toString();
    }
};

} // namespace

// Goes through the same list twice, first empty and then with two rows, to show that the commands
// follow the data and are not fixed when the list is built.
TEST_F(ListaBase, CommandsThatNeedARowWaitForOne)
{
    ListaTeste lista;
    Mostrar(lista);
    EXPECT_EQ(lista.LblTotalRegistros()->text(), QStringLiteral("Total Registros: 0"));
    struct Case
    {
        TMVFrmLista::TAcao Acao;
        bool Habilitada;
    };
    // Edit, delete and locate work on existing rows and are off here; new, filter, import and
    // print stay on without any.
    const Case vazia[] = {{TMVFrmLista::acNovo, true},      {TMVFrmLista::acEditar, false},
                          {TMVFrmLista::acExcluir, false},  {TMVFrmLista::acLocalizar, false},
                          {TMVFrmLista::acFiltrar, true},   {TMVFrmLista::acImportar, true},
                          {TMVFrmLista::acImprimir, true}};
    for (const Case &c : vazia)
        EXPECT_EQ(lista.Acao(c.Acao)->isEnabled(), c.Habilitada) << lista.Acao(c.Acao)->text().toStdString();

    // Insert asks for a new row even on an empty list.
    lista.Grade()->setFocus();
    QTest::keyClick(lista.Grade(), Qt::Key_Insert);
    EXPECT_EQ(lista.Novos, 1);

    // These rows go to the database directly, so the list knows nothing of them until it is
    // reloaded and the load has been waited for.
    Prestadores({QStringLiteral("BETA"), QStringLiteral("ALFA")});
    lista.Recarregar();
    lista.AguardarCarga();
    EXPECT_EQ(lista.LinhaAtual(), 0); // the first row becomes current
    for (TMVFrmLista::TAcao acao : {TMVFrmLista::acEditar, TMVFrmLista::acExcluir, TMVFrmLista::acLocalizar})
        EXPECT_TRUE(lista.Acao(acao)->isEnabled());
}

TEST_F(ListaBase, EnterF2AndDoubleClickEditTheCurrentRow)
{
    // Sorted by name the rows are ALFA (key 2), BETA (key 1) and GAMA (key 3); the keys differ
    // from the row numbers, so a mix-up of the two would show.
    Prestadores({QStringLiteral("BETA"), QStringLiteral("ALFA"), QStringLiteral("GAMA")});
    ListaTeste lista;
    Mostrar(lista);
    // The keys expected at the end hold only for this order, so the test stops here if it is
    // another.
    ASSERT_EQ(Texto(lista, 0), QStringLiteral("ALFA"));
    lista.Grade()->setFocus();
    // Down moves from ALFA to BETA, and Return and F2 then each record key 1. The double click
    // lands on row 2, GAMA, and records key 3, which gives 1, 1, 3.
    QTest::keyClick(lista.Grade(), Qt::Key_Down);
    QTest::keyClick(lista.Grade(), Qt::Key_Return);
    QTest::keyClick(lista.Grade(), Qt::Key_F2);
    DuploClique(lista.Grade(), lista.Model()->index(2, 2));
    EXPECT_EQ(lista.Editados, QList<QVariant>({1, 1, 3}));
}

TEST_F(ListaBase, ReloadingKeepsTheRowOfTheKeyGiven)
{
    Prestadores({QStringLiteral("BETA"), QStringLiteral("ALFA"), QStringLiteral("GAMA")});
    ListaTeste lista;
    Mostrar(lista);
    Exec(QStringLiteral("insert into Prestador (Prestador_ID, Operadora_ID, RazaoSocial) values (9, '111111', 'AAA')"));
    // AAA sorts before ALFA, so the new row 9 comes to stand at row 0. The key passed wins over
    // the row that was current, ALFA, which has moved down to row 1.
    lista.Recarregar(9);
    lista.AguardarCarga();
    EXPECT_EQ(lista.LinhaAtual(), 0);
    // The order is now AAA, ALFA, BETA, GAMA, which puts BETA, key 1, at row 2.
    lista.SelecionarLinha(2); // BETA
    lista.Recarregar();        // without a key: the current one
    lista.AguardarCarga();
    EXPECT_EQ(lista.ChaveAtual().toInt(), 1);
}

// F5 reads the list again: a row another user stored shows, the current
// row stays the one it was.
TEST_F(ListaBase, F5ShowsWhatOthersStoredAndKeepsTheCurrentRow)
{
    Prestadores({QStringLiteral("BETA"), QStringLiteral("ALFA")});
    ListaTeste lista;
    Mostrar(lista);
    lista.SelecionarLinha(1); // BETA
    Exec(QStringLiteral("insert into Prestador (Prestador_ID, Operadora_ID, RazaoSocial) values (9, '111111', 'AAA')"));
    // The model still shows what it read at first; the insert alone changes nothing.
    EXPECT_EQ(lista.Model()->rowCount(), 2);
    lista.Grade()->setFocus();
    QTest::keyClick(lista.Grade(), Qt::Key_F5);
    lista.AguardarCarga();
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.Model()->rowCount(), 3);
    EXPECT_EQ(Texto(lista, 0), QStringLiteral("AAA"));
    // AAA pushes BETA from row 1 to row 2, so the key is compared: an unchanged row number would
    // mean that the selection had slipped to ALFA.
    EXPECT_EQ(lista.ChaveAtual().toInt(), 1);
}

TEST_F(ListaBase, CountsFollowTheFilterBuiltInTheEditor)
{
    // Only "SILVA LTDA" and "Da Silva" contain "silva" when case is ignored; SILVEIRA shares just
    // the first four letters. That makes 2 filtered out of 5.
    Prestadores({QStringLiteral("SILVA LTDA"), QStringLiteral("Da Silva"), QStringLiteral("SOUZA"),
                 QStringLiteral("CLINICA"), QStringLiteral("SILVEIRA")});
    ListaTeste lista;
    Mostrar(lista);
    // isVisibleTo asks whether the label would show along with the list, so the answer does not
    // depend on the state of the window itself.
    EXPECT_FALSE(lista.LblFiltro()->isVisibleTo(&lista));

    // The real editor, driven by the keyboard: the value of the first line
    // (on the current column) and OK.
    lista.Grade()->setCurrentIndex(lista.Model()->index(0, 2));
    // This must be set up before Filtrar, which does not return while the editor is open: the
    // timer fires inside the editor's own event loop, fills in the value, and the click on OK lets
    // Filtrar go on.
    WhenModal<TMVFrmFiltro>([](TMVFrmFiltro *editor) {
        EXPECT_EQ(editor->CbCampo(0)->currentText(), QStringLiteral("Razão Social"));
        EXPECT_EQ(editor->CbOperador(0)->currentText(), QStringLiteral("contém"));
        QTest::keyClicks(editor->EdValor(0), QStringLiteral("silva"));
        editor->BtnOK()->click();
    });
    lista.Filtrar();
    lista.AguardarCarga();
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.LblTotalFiltrados()->text(), QStringLiteral("Total Filtrados: 2"));
    EXPECT_EQ(lista.LblTotalRegistros()->text(), QStringLiteral("Total Registros: 5"));
    EXPECT_TRUE(lista.LblFiltro()->isVisibleTo(&lista));
    // The label shows the value between % signs, although only "silva" was typed.
    EXPECT_EQ(lista.LblFiltro()->text(), QStringLiteral("Filtro: Razão Social contém '%silva%'"));
    EXPECT_EQ(Texto(lista, 0), QStringLiteral("Da Silva"));
    EXPECT_EQ(Texto(lista, 1), QStringLiteral("SILVA LTDA"));

    lista.LimparFiltro();
    lista.AguardarCarga();
    // With no filter both counts agree again, and the label that described it is hidden.
    EXPECT_EQ(lista.LblTotalFiltrados()->text(), QStringLiteral("Total Filtrados: 5"));
    EXPECT_FALSE(lista.LblFiltro()->isVisibleTo(&lista));
}

TEST_F(ListaBase, FilterEditorKeepsTheConditionsItWasGiven)
{
    // The list is never shown here; it only supplies the column definitions that the editor offers
    // as fields.
    ListaTeste lista;
    TMVFiltro filtro;
    filtro.Adicionar(QStringLiteral("CNES"), TMVFiltro::TOperador::Igual, QStringLiteral("0000001"));
    filtro.Adicionar(QStringLiteral("RazaoSocial"), TMVFiltro::TOperador::NaoVazio);
    filtro.SetUsarOu(true);
    TMVFrmFiltro editor(lista.Model()->Consulta().Colunas, filtro);
    ASSERT_EQ(editor.Linhas(), 2);
    EXPECT_TRUE(editor.RbOu()->isChecked());
    EXPECT_EQ(editor.CbCampo(0)->currentText(), QStringLiteral("CNES"));
    EXPECT_EQ(editor.EdValor(0)->text(), QStringLiteral("0000001"));
    EXPECT_FALSE(editor.EdValor(1)->isEnabled()); // "não está vazio" takes no value
    // A filter that goes in and comes out untouched must be equal, including the choice of "or"
    // and the condition without a value.
    EXPECT_TRUE(editor.Filtro() == filtro);

    editor.AdicionarLinha(); // a line left without value says nothing
    EXPECT_EQ(editor.Filtro().Condicoes().size(), 2);
    editor.Limpar();
    EXPECT_TRUE(editor.Filtro().Vazio());
}

TEST_F(ListaBase, ClickingAHeaderSortsByThatColumn)
{
    // By name ALFA comes first, by CNES it is BETA, and by CNES descending GAMA. A different first
    // row for each order tells the three apart.
    Prestadores({QStringLiteral("BETA"), QStringLiteral("ALFA"), QStringLiteral("GAMA")}); // CNES 1, 2, 3
    ListaTeste lista;
    Mostrar(lista);
    ASSERT_EQ(Texto(lista, 0), QStringLiteral("ALFA"));
    QHeaderView *header = lista.Grade()->horizontalHeader();
    // Ten pixels into section 1, in the coordinates of the header's viewport, keeps the click off
    // the section's edge, where a press can start a resize.
    const QPoint cnes(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, cnes);
    lista.AguardarCarga();
    EXPECT_EQ(lista.Model()->ColunaOrdem(), 1);
    EXPECT_EQ(Texto(lista, 0), QStringLiteral("BETA"));
    // A second click on the same column turns the order round: CNES 0000003 comes first.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, cnes);
    lista.AguardarCarga();
    EXPECT_EQ(Texto(lista, 0), QStringLiteral("GAMA"));
}

TEST_F(ListaBase, ImportAndPrintSayTheirWindowIsNotAvailable)
{
    ListaTeste lista;
    Mostrar(lista);
    for (TMVFrmLista::TAcao acao : {TMVFrmLista::acImportar, TMVFrmLista::acImprimir}) {
        // Cleared on each round, so that the single message expected below belongs to this
        // command.
        MVWindows::ClearShownMessages();
        // The answer has to be ready before the trigger, because the message is shown and answered
        // within that call.
        MVWindows::setNextAnswer(QMessageBox::Ok);
        lista.Acao(acao)->trigger();
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
                  QStringLiteral("A janela \"") + lista.Acao(acao)->text()
                      + QStringLiteral("\" ainda não está disponível nesta versão."));
    }
}
