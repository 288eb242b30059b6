// The operator screen and "Editar Operadora" on a real working file.
#include "TestFecharModal.h"
#include "TestLumoHome.h"

#include <base/TMVEditDigitos.h>
#include <cadastro/TfrmOperadora.h>
#include <cadastro/TfrmOperadoraView.h>
#include <lista/TMVListaModel.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// Covers the operator list and its editor from the grid down to the stored rows. Two operators are
// created but the application variables point to one, which is the one the list shows and the
// editor loads. The editing test goes through the modal editor by keyboard alone and then checks
// the tables, the change callback and the reloaded grid. That callback is static, so it is cleared
// after each test.
class Operadora : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        // The two numbers must differ, as each one is the key of its own operator. at() requires
        // that both were really delivered.
        const QStringList registros = RegistrosValidos(2);
        FRegistro = registros.at(0);
        // This second operator exists only to be left out: without it, a list that showed every
        // operator would also have one row.
        NovaCompetencia(registros.at(1), QStringLiteral("OUTRA OPERADORA SAUDE"), QStringLiteral("2024/05"));
        FCompetencia = NovaCompetencia(FRegistro, QStringLiteral("OPERADORA ATUAL SAUDE"), QStringLiteral("2024/05"),
                                       QStringLiteral("07"));
        TMVApplication &app = TMVApplication::GetInstance();
        app.SetVar(QStringLiteral("Operadora_ID"), FRegistro);
        app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(FCompetencia));
        app.SetVar(QStringLiteral("nome_operadora"), QStringLiteral("OPERADORA ATUAL SAUDE"));
    }

    void TearDown() override
    {
        // The callback set by a test refers to a local counter of that test. Left in place, it
        // would write to a variable that no longer exists.
        TfrmOperadoraView::SetAoAlterar({});
        TestLumoHome::TearDown();
    }

    QString FRegistro;
    int FCompetencia = 0;
};

} // namespace

TEST_F(Operadora, ListShowsTheCurrentOperatorAloneWithEditOnly)
{
    TfrmOperadoraView lista;
    lista.SetFreeOnExit(false);
    lista.show();
    // Showing the window does not mean its rows are there, so the row count is read only after the
    // load has ended.
    lista.AguardarCarga();
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Operadora"));
    ASSERT_EQ(lista.Model()->rowCount(), 1);
    EXPECT_EQ(lista.Model()->data(lista.Model()->index(0, 0)).toString(),
              FRegistro.left(5) + QLatin1Char('-') + FRegistro.right(1));
    EXPECT_EQ(lista.Model()->data(lista.Model()->index(0, 1)).toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(lista.Model()->data(lista.Model()->index(0, 2)).toString(), QStringLiteral("OPERADORA ATUAL SAUDE"));
    EXPECT_TRUE(lista.Acao(TMVFrmLista::acEditar)->isEnabled());
    // The actions must be absent altogether, which is why a null pointer is expected and not a
    // disabled action.
    for (TMVFrmLista::TAcao acao : {TMVFrmLista::acNovo, TMVFrmLista::acExcluir, TMVFrmLista::acLocalizar,
                                    TMVFrmLista::acFiltrar})
        EXPECT_EQ(lista.Acao(acao), nullptr);
    EXPECT_FALSE(lista.Grade()->isSortingEnabled());
}

TEST_F(Operadora, OperatorEditedWithTheKeyboardOnlyIsStoredAndTheHeaderRefreshed)
{
    int cabecalhos = 0;
    TfrmOperadoraView::SetAoAlterar([&cabecalhos] { ++cabecalhos; });
    TfrmOperadoraView lista;
    lista.SetFreeOnExit(false);
    lista.show();
    lista.AguardarCarga();
    // Registered before the key press that opens the editor, since that press returns only when
    // the editor has closed.
    WhenModal<TfrmOperadora>([this](TfrmOperadora *editor) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Editar Operadora"));
        EXPECT_EQ(editor->EdCompetencia()->text(), QStringLiteral("2024/05"));
        EXPECT_EQ(editor->EdLote()->text(), QStringLiteral("07"));
        EXPECT_EQ(editor->EdRegistroANS()->text(), FRegistro.left(5) + QLatin1Char('-') + FRegistro.right(1));
        const TFecharModal fechar(editor);
        // A failed ASSERT inside this callback leaves the callback only; the test itself goes on
        // after it.
        ASSERT_TRUE(fechar.Ativa());
        // This asks the dialog for its own focus child, which is known even when the window is not
        // the active one.
        ASSERT_EQ(editor->focusWidget(), editor->EdCNPJ()); // where the dialog starts
        editor->EdCNPJ()->setFocus();
        // The list shows this number as 11.222.333/0001-81. The field drops the punctuation when
        // it gets the focus, so typing deals with digits alone.
        EXPECT_EQ(editor->EdCNPJ()->text(), QStringLiteral("11222333000181")); // bare while typed
        // Selecting everything first makes the typed digits replace the old number; otherwise they
        // would be added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11444777000161"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("OPERADORA NOVO NOME"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), editor->CkInclusao());
        // Two Tabs go from the first box to the third, passing the middle one untouched. Only the
        // third is then ticked, which is why the flags read NNS later.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), editor->CkVinculacao());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Alt+O is the shortcut of the OK button and works while the focus is on a check box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    });
    lista.Grade()->setFocus();
    QTest::keyClick(lista.Grade(), Qt::Key_Return);
    // The list loads again after the edit, and the last check needs the new rows, not the old
    // ones.
    lista.AguardarCarga();
    const QString where = QStringLiteral(" where Operadora_ID = '") + FRegistro + QLatin1Char('\'');
    EXPECT_EQ(Valor(QStringLiteral("select CNPJ from Operadora") + where), QStringLiteral("11444777000161"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from Operadora") + where), QStringLiteral("OPERADORA NOVO NOME"));
    // The three flags are joined in the order of the boxes, so one comparison checks each value
    // and its place.
    EXPECT_EQ(Valor(QStringLiteral("select IsencaoOnusInclusao || IsencaoOnusAlteracao || IsencaoOnusVinculacao from "
                                   "OperadoraCompetencia where OperadoraCompetencia_ID = ")
                    + QString::number(FCompetencia)),
              QStringLiteral("NNS"));
    // One stored edit must call back exactly once; a second call would mean the header is
    // refreshed twice.
    EXPECT_EQ(cabecalhos, 1);
    EXPECT_EQ(lista.Model()->data(lista.Model()->index(0, 2)).toString(), QStringLiteral("OPERADORA NOVO NOME"));
}

TEST_F(Operadora, InvalidOperatorShowsTheRulesAndStoresNothing)
{
    TfrmOperadora editor;
    // The editor is given no key: it finds its operator through the variables set in SetUp, and
    // the test makes sense only if that worked.
    ASSERT_TRUE(editor.Carregado());
    // Only the last digit is wrong, 2 in place of 1. With the name cleared as well, two rules are
    // broken and one window must report both.
    editor.EdCNPJ()->SetValor(QStringLiteral("11222333000182"));
    editor.EdNome()->clear();
    MVWindows::setNextAnswer(MVWindows::mrCancel);
    EXPECT_FALSE(editor.Confirmar());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Kind, QStringLiteral("alert"));
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(QStringLiteral("A razão social não foi informado.")));
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(QStringLiteral("O CNPJ é inválido.")));
    // The refused number stays in the field so that the user can correct it, while the stored row
    // keeps its former name.
    EXPECT_EQ(editor.EdCNPJ()->Valor(), QStringLiteral("11222333000182"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from Operadora where Operadora_ID = '") + FRegistro
                    + QLatin1Char('\'')),
              QStringLiteral("OPERADORA ATUAL SAUDE"));
}
