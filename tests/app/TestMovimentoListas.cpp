// The movement lists of the four kinds on a real working file.
#include "MovimentoScreensFixture.h"
#include "TestMainWindowHarness.h"

#include <TLumoScreens.h>
#include <base/TMVCNPJCPFEdit.h>
#include <lista/TMVListaModel.h>
#include <movimento/TFrmBase1.h>
#include <movimento/TFrmBase2.h>
#include <movimento/TfrmLocalizaMovimento.h>
#include <movimento/TfrmMovimentoView.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Each test starts from the same eight Movimento rows: seven in the working competence and one in
// another. The ids, names and counts expected in the tests are read off these rows, so changing an
// insert here means revisiting every list that shows its kind.
class MovimentoListas : public MovimentoScreensFixture
{
protected:
    void SetUp() override
    {
        // The inserts below use FRegistro, FCompetencia and the Sql() connection, so the base
        // set-up has to run before them.
        MovimentoScreensFixture::SetUp();
        // Inclusions out of name order, an alteration, two exclusions (one of
        // the registered provider 7, one of nobody) and a linking with a plan;
        // and an inclusion of another competence.
        const int outra = NovaCompetencia(FRegistro, QString::fromLatin1(Operadora), QStringLiteral("2024/02"));
        Inserir(1, FCompetencia, "I", "52998224725", "1111111", "ZULU CLINICA MEDICA");
        Inserir(2, FCompetencia, "I", "11444777000161", "2222222", "ALFA HOSPITAL LTDA");
        // The lower-case initial is deliberate: the inclusion list is expected to put this name
        // after "ZULU", which pins an ordering where capitals come before small letters.
        Inserir(3, FCompetencia, "I", "12345678909", "3333333", "beta consultorio");
        Inserir(4, FCompetencia, "A", "11222333000181", "1234567", "NOVO NOME LTDA");
        // Rows 5 and 7 are stored without a name but carry the CNPJ and CNES of the registered
        // provider, so the lists have to find the name elsewhere. Row 6 has no such provider and
        // shows an empty name.
        Inserir(5, FCompetencia, "E", "11222333000181", "1234567", QString());
        Inserir(6, FCompetencia, "E", "11444777000161", "7654321", QString());
        Inserir(7, FCompetencia, "V", "11222333000181", "1234567", QString());
        // Same kind as rows 1 to 3 but another competence. The inclusion list must still show
        // three rows, so a list that ignored the competence would fail.
        Inserir(8, outra, "I", "11222333000181", "1234567", "OUTRA COMPETENCIA LTDA");
        // Gives movement 7 a dependent row, which the delete test later looks for through
        // Planos(7).
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (7, 10)");
    }

    static void Inserir(int id, int competencia, const char *tipo, const QString &cnpjcpf, const QString &cnes,
                        const QString &nome)
    {
        // An empty name is bound as a null QVariant, so the column holds NULL and not an empty
        // text. The municipality is the same for all rows, and the delete question is expected to
        // show it as 3550308.
        Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
                   "Municipio_ID, RazaoSocial) values (?, ?, ?, ?, ?, 3550308, ?)",
                   {id, competencia, QString::fromLatin1(tipo), cnpjcpf, cnes, nome.isEmpty() ? QVariant() : nome});
    }

    // The screen a navigation node opens, shown and read.
    static std::unique_ptr<TfrmMovimentoView> Abrir(const char *classe)
    {
        const TMVFormClass formClass = TLumoScreens::Find(QString::fromLatin1(classe));
        EXPECT_FALSE(formClass.IsNull()) << classe;
        // The expectation above does not stop the test, so a class that is not registered returns
        // null here and the caller's ASSERT_TRUE(view) ends the test before the view is used.
        if (formClass.IsNull())
            return nullptr;
        std::unique_ptr<TfrmMovimentoView> view(qobject_cast<TfrmMovimentoView *>(formClass.Create(nullptr)));
        // The unique_ptr owns the view, so free-on-exit is switched off before the view is shown;
        // two owners would delete it twice.
        view->SetFreeOnExit(false);
        view->show();
        // Callers read row counts and cells as soon as Abrir returns, so the load has to be
        // finished by then.
        view->AguardarCarga();
        return view;
    }

    // Takes the display text of one column from top to bottom, so a comparison checks both the row
    // order and the formatting, such as "11.444.777/0001-61" for the stored 11444777000161.
    static QStringList Coluna(const TfrmMovimentoView &view, int coluna)
    {
        QStringList valores;
        for (int row = 0; row < view.Model()->rowCount(); ++row)
            valores << view.Model()->index(row, coluna).data().toString();
        return valores;
    }
};

} // namespace

TEST_F(MovimentoListas, EachKindListsItsMovementsByName)
{
    struct Case
    {
        const char *Classe;
        QStringList Ids;
        QStringList Nomes;
        QStringList CNPJCPF;
    };
    // Ids are in the expected name order, not in insertion order: rows 1, 2, 3 come out as 2, 1,
    // 3. Among the exclusions, 6 precedes 5 because its empty name sorts before "CLINICA
    // REGISTRADA LTDA".
    const Case cases[] = {
        {"TFrmMovimentoInclusaoView", {"2", "1", "3"}, {"ALFA HOSPITAL LTDA", "ZULU CLINICA MEDICA", "beta consultorio"},
         {"11.444.777/0001-61", "529.982.247-25", "123.456.789-09"}},
        {"TfrmMovimentoAlteracaoView", {"4"}, {"NOVO NOME LTDA"}, {"11.222.333/0001-81"}},
        // Exclusions keep no name: the registered provider's, or none.
        {"TFrmMovimentoExclusaoView", {"6", "5"}, {"", "CLINICA REGISTRADA LTDA"},
         {"11.444.777/0001-61", "11.222.333/0001-81"}},
        {"TFrmMovimentoVinculacaoView", {"7"}, {"CLINICA REGISTRADA LTDA"}, {"11.222.333/0001-81"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Classe);
        auto view = Abrir(c.Classe);
        // A fatal assertion leaves the whole test, so the kinds after a failing one are not tried.
        ASSERT_TRUE(view);
        // In Warning mode the Qt model tester logs broken model rules as warnings and does not
        // abort the run.
        QAbstractItemModelTester tester(view->Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        QStringList titulos;
        for (int col = 0; col < view->Model()->columnCount(); ++col)
            titulos << view->Model()->headerData(col, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{"ID#", "CNPJ/CPF", "CNES", "Município", "Razão Social", "Número GRU"}));
        EXPECT_EQ(Coluna(*view, 0), c.Ids);
        EXPECT_EQ(Coluna(*view, 1), c.CNPJCPF);
        EXPECT_EQ(Coluna(*view, 4), c.Nomes);
        // A freshly loaded list stands on its first row, so three inclusions give "1 de 3".
        EXPECT_EQ(view->LblPosicao()->text(), QStringLiteral("1 de %1").arg(c.Ids.size()));
    }
}

TEST_F(MovimentoListas, CommandsThatNeedARowFollowTheList)
{
    // Row 4 is the sole alteration, so deleting it before the screen opens makes the list load
    // empty.
    Sql().Exec("delete from Movimento where TipoMovimento_ID = 'A'");
    auto vazia = Abrir("TfrmMovimentoAlteracaoView");
    ASSERT_TRUE(vazia);
    EXPECT_TRUE(vazia->Acao(TMVFrmLista::acNovo)->isEnabled());
    for (TMVFrmLista::TAcao acao : {TMVFrmLista::acEditar, TMVFrmLista::acExcluir, TMVFrmLista::acLocalizar})
        EXPECT_FALSE(vazia->Acao(acao)->isEnabled()) << acao;
    // A null action means this list does not offer the import command at all, which is different
    // from offering it disabled.
    EXPECT_EQ(vazia->Acao(TMVFrmLista::acImportar), nullptr);

    auto cheia = Abrir("TFrmMovimentoInclusaoView");
    ASSERT_TRUE(cheia);
    for (TMVFrmLista::TAcao acao : {TMVFrmLista::acEditar, TMVFrmLista::acExcluir, TMVFrmLista::acLocalizar})
        EXPECT_TRUE(cheia->Acao(acao)->isEnabled()) << acao;
}

TEST_F(MovimentoListas, DeleteAsksWithTheRowAndTakesItsLinks)
{
    // "No" has to come first: both rounds share one database, and "Yes" removes the row that the
    // other round needs.
    for (int resposta : {int(QMessageBox::No), int(QMessageBox::Yes)}) {
        SCOPED_TRACE(resposta == QMessageBox::Yes ? "Yes" : "No");
        MVWindows::ClearShownMessages();
        auto view = Abrir("TFrmMovimentoVinculacaoView");
        ASSERT_TRUE(view);
        // The answer is queued before the trigger because the question is asked, and answered,
        // while trigger() is running.
        MVWindows::setNextAnswer(resposta);
        view->Acao(TMVFrmLista::acExcluir)->trigger();
        view->AguardarCarga();
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Excluir"));
        // The row stores no name, so the question must take the provider's name that the list
        // displays.
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
                  QStringLiteral("Deseja excluir o Movimento ?\r\n\r\nCNPJ/CPF: 11.222.333/0001-81\r\n"
                                 "Nome: CLINICA REGISTRADA LTDA\r\nCNES: 1234567\r\nMunicípio: 3550308"));
        const bool excluido = resposta == QMessageBox::Yes;
        EXPECT_EQ(view->Model()->rowCount(), excluido ? 0 : 1);
        EXPECT_EQ(Sql().Scalar("select count(*) from Movimento where Movimento_ID = 7").toInt(), excluido ? 0 : 1);
        // The plan link has to vanish together with its movement and survive a refusal: {10} after
        // "No", empty after "Yes".
        EXPECT_EQ(Planos(7), excluido ? QList<int>{} : QList<int>{10});
    }
}

TEST_F(MovimentoListas, LocalizarStandsOnTheFirstMatchingRow)
{
    struct Case
    {
        const char *Campo;
        const char *Texto;
        int Movimento; // 0: nothing found, the dialog stays
    };
    // The list order is 2, 1, 3. "123" matches the CPF 12345678909 of row 3, "11" the CNPJ
    // 11444777000161 of row 2, and "9" occurs in none of the three CNES numbers.
    const Case cases[] = {
        {"CNPJ/CPF", "123", 3},
        {"CNPJ/CPF", "11", 2},
        {"Nome", "ZULU", 1},
        {"Nome", "BETA", 0}, // letter case counts
        {"CNES", "222", 2},
        {"CNES", "9", 0},
    };
    auto view = Abrir("TFrmMovimentoInclusaoView");
    ASSERT_TRUE(view);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Campo) + " " + c.Texto);
        MVWindows::ClearShownMessages();
        // Starting on the last row, movement 3, makes a hit on 1 or 2 prove that rows above the
        // current one are searched too. It also fixes the row a failed search must stay on.
        view->SelecionarLinha(view->Model()->rowCount() - 1);
        // The handler is registered before the trigger, which does not return until the dialog
        // closes. Capturing c by reference holds because the handler runs within this iteration.
        WhenModal<TfrmLocalizaMovimento>([&c](TfrmLocalizaMovimento *dialog) {
            dialog->CbCampo()->setCurrentIndex(dialog->CbCampo()->findText(QString::fromLatin1(c.Campo)));
            dialog->EdLocalizar()->setText(QString::fromLatin1(c.Texto));
            if (c.Movimento == 0)
                MVWindows::setNextAnswer(QMessageBox::Ok); // "nothing found"
            dialog->BtnOK()->click();
            // After a miss the dialog is still open; without this reject() the trigger below would
            // not return.
            if (dialog->isVisible())
                dialog->reject();
        });
        view->Acao(TMVFrmLista::acLocalizar)->trigger();
        if (c.Movimento) {
            EXPECT_TRUE(MVWindows::ShownMessages().size() == 1); // the dialog itself
            EXPECT_EQ(view->ChaveAtual().toInt(), c.Movimento);
        } else {
            EXPECT_EQ(view->ChaveAtual().toInt(), 3); // where it was
            EXPECT_TRUE(ShownText(QStringLiteral("Atenção")).startsWith(QStringLiteral("Nenhum movimento")));
        }
    }
}

TEST_F(MovimentoListas, NewMovementComesBackInTheListAsTheCurrentRow)
{
    auto view = Abrir("TFrmMovimentoExclusaoView");
    ASSERT_TRUE(view);
    WhenModal<TFrmBase2>([](TFrmBase2 *editor) {
        editor->EdCNPJCPF()->SetValor(QStringLiteral("52998224725"));
        editor->EdCNES()->setText(QStringLiteral("5555555"));
        editor->BtnOK()->click();
    });
    view->Acao(TMVFrmLista::acNovo)->trigger();
    view->AguardarCarga();
    // The two exclusions from SetUp plus the new one.
    EXPECT_EQ(view->Model()->rowCount(), 3);
    EXPECT_EQ(view->ValorAtual(QStringLiteral("CNPJCPF")).toString(), QStringLiteral("52998224725"));
    // The editor was never told the kind; "E" must come from the list it was opened from.
    EXPECT_EQ(Sql().Scalar("select TipoMovimento_ID from Movimento where CNES = '5555555'").toString(),
              QStringLiteral("E"));

    // Enter on a row opens it for editing; Cancel leaves the list as it was.
    WhenModal<TFrmBase2>([](TFrmBase2 *editor) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Movimento de Exclusão"));
        EXPECT_EQ(editor->EdCNES()->text(), QStringLiteral("5555555"));
        editor->BtnCancelar()->click();
    });
    view->Grade()->setFocus();
    QTest::keyClick(view->Grade(), Qt::Key_Return);
    EXPECT_EQ(view->Model()->rowCount(), 3);
}
