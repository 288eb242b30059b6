// The plan list, the plan editor and "Localizar Plano" on a real working file.
#include "TestFecharModal.h"
#include "TestLumoHome.h"

#include <cadastro/TfrmLocalizarPlano.h>
#include <cadastro/TfrmPlano.h>
#include <cadastro/TfrmPlanoView.h>
#include <importacao/TFrmImportaPlano.h>
#include <lista/TMVListaModel.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Tests that drive the plan list, its editor, the locate dialog and the import wizard through
// their widgets, then query the database to see what was stored. SetUp() leaves one operator with
// one competence and no plans; a test adds the rows it needs with Plano(). A dialog opened by a
// list action is handled in a WhenModal() callback registered before the action is triggered, and
// the messages shown are read back from MVWindows::ShownMessages().
class Planos : public TestLumoHome
{
protected:
    // The database has to be there before the competence is created, and the competence before its
    // id can go into the application variables. Operadora_ID holds the same FRegistro that Plano()
    // writes, so the inserted rows belong to the operator in session. The name set as
    // nome_operadora is also the title the refusal test expects on rule alerts.
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        FRegistro = RegistrosValidos(1).value(0);
        const int competencia = NovaCompetencia(FRegistro, QStringLiteral("OPERADORA PLANOS SAUDE"),
                                                QStringLiteral("2024/05"));
        TMVApplication &app = TMVApplication::GetInstance();
        app.SetVar(QStringLiteral("Operadora_ID"), FRegistro);
        app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(competencia));
        app.SetVar(QStringLiteral("nome_operadora"), QStringLiteral("OPERADORA PLANOS SAUDE"));
    }

    // A failed ASSERT returns from this helper alone: the failure is recorded with the SQL and the
    // driver's error text, but the calling test goes on.
    static void Exec(const QString &sql)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << query.lastError().text().toStdString();
    }

    // Inserts a plan directly, past the editor and its rules, with Hospitalar as its one
    // segmentation. The first arg() fills %1 with the id; the four-string arg() then fills %2 to
    // %5 in a single pass, so a percent sign inside a name is not taken for a placeholder. The
    // texts stand between quotes in the SQL and must not contain an apostrophe.
    void Plano(int id, const QString &tipo, const QString &codigo, const QString &nome = QStringLiteral("PLANO"))
    {
        Exec(QStringLiteral("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, Hospitalar, "
                            "Ambulatorial, Odontologico, SemBeneficiario, Inativo) values (%1, '%2', '%3', '%4', '%5', "
                            "'S', 'N', 'N', 'N', 'N')")
                 .arg(id)
                 .arg(FRegistro, tipo, codigo, nome));
    }

    // The lists are local variables of the tests, so they must not free themselves on closing. The
    // wait comes before the tests look at rows or action states, which depend on the loaded data;
    // processEvents() then delivers what the load has left in the event queue.
    static void Mostrar(TfrmPlanoView &lista)
    {
        lista.SetFreeOnExit(false);
        lista.show();
        lista.AguardarCarga();
        QCoreApplication::processEvents();
    }

    // The count comes back as text, so the tests compare it with strings such as "1".
    static QString Planos_() { return Valor(QStringLiteral("select count(*) from Plano")); }

    QString FRegistro;
};

} // namespace

TEST_F(Planos, EmptyListLeavesOnlyNewAndTheNewPlanStartsAsRPSWithNothingTicked)
{
    TfrmPlanoView lista;
    Mostrar(lista);
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Planos"));
    // With no row there is nothing to edit, delete, locate or print, so these four actions are
    // expected to be disabled.
    for (TMVFrmLista::TAcao acao : {TMVFrmLista::acEditar, TMVFrmLista::acExcluir, TMVFrmLista::acLocalizar,
                                    TMVFrmLista::acImprimir})
        EXPECT_FALSE(lista.Acao(acao)->isEnabled()) << lista.Acao(acao)->text().toStdString();
    ASSERT_TRUE(lista.Acao(TMVFrmLista::acNovo)->isEnabled());

    bool aberto = false;
    // The callback must be registered before trigger(), because the dialog opens inside that call.
    // The flag proves that it ran: without it, an action that opened nothing would skip these
    // checks and still pass.
    WhenModal<TfrmPlano>([&aberto](TfrmPlano *editor) {
        aberto = true;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Plano"));
        EXPECT_EQ(editor->Abas()->currentIndex(), 0);
        EXPECT_EQ(editor->CbTipo()->currentText(), QStringLiteral("RPS"));
        for (QCheckBox *check : {editor->CkHospitalar(), editor->CkAmbulatorial(), editor->CkOdontologico(),
                                 editor->CkSemBeneficiario(), editor->CkInativo()})
            EXPECT_FALSE(check->isChecked()) << check->text().toStdString();
        // Here focusWidget() is asked of the dialog and gives the child that holds the focus
        // inside it, whether or not its window is the active one. QApplication::focusWidget() in
        // the next test depends on the active window.
        EXPECT_EQ(editor->focusWidget(), editor->CbTipo());
        editor->reject();
    });
    lista.Acao(TMVFrmLista::acNovo)->trigger();
    EXPECT_TRUE(aberto);
}

TEST_F(Planos, APlanTypedWithTheKeyboardOnlyIsStoredAndShown)
{
    TfrmPlanoView lista;
    Mostrar(lista);
    WhenModal<TfrmPlano>([](TfrmPlano *editor) {
        const TFecharModal fechar(editor);
        // A failed ASSERT in this lambda leaves the lambda, not the test. As a local object,
        // fechar is destroyed on that early way out as well as at the normal end.
        ASSERT_TRUE(fechar.Ativa());
        ASSERT_EQ(editor->focusWidget(), editor->CbTipo()); // where the dialog starts
        editor->CbTipo()->setFocus();
        QWidget *campo = QApplication::focusWidget(); // the type
        QTest::keyClick(campo, Qt::Key_Tab);
        campo = QApplication::focusWidget();
        ASSERT_EQ(campo, editor->EdCodigo());
        QTest::keyClicks(campo, QStringLiteral("12a34b56")); // letters are ignored in an RPS number
        QTest::keyClick(campo, Qt::Key_Return);              // Enter moves on, as Tab
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // over "Inativo"
        ASSERT_EQ(QApplication::focusWidget(), editor->EdNome());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PLANO OURO"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Space ticks the focused box. Two Tabs then go from Hospitalar over Ambulatorial to
        // Odontologico, so the first and third segmentations end up ticked and the second stays
        // clear.
        ASSERT_EQ(QApplication::focusWidget(), editor->CkHospitalar());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), editor->CkOdontologico());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); // "&OK"
    });
    lista.Acao(TMVFrmLista::acNovo)->trigger();
    lista.AguardarCarga();
    // The typed "12a34b56" without its letters is 123456, so finding the row by this code also
    // checks the digit filter.
    const QString where = QStringLiteral(" from Plano where CodigoPlano = '123456'");
    EXPECT_EQ(Valor(QStringLiteral("select TipoPlano_ID") + where), QStringLiteral("RPS"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome") + where), QStringLiteral("PLANO OURO"));
    EXPECT_EQ(Valor(QStringLiteral("select Operadora_ID") + where), FRegistro);
    // The five flags are joined in the order of the select: Hospitalar S, Ambulatorial N,
    // Odontologico S, SemBeneficiario N and Inativo N give "SNSNN".
    EXPECT_EQ(Valor(QStringLiteral("select Hospitalar || Ambulatorial || Odontologico || SemBeneficiario || Inativo")
                    + where),
              QStringLiteral("SNSNN"));
    // The list shows it, current.
    ASSERT_EQ(lista.Model()->rowCount(), 1);
    EXPECT_EQ(lista.ValorAtual(QStringLiteral("CodigoPlano")).toString(), QStringLiteral("123456"));
    // A flag column is read through its check state, not through its display text.
    EXPECT_EQ(lista.Model()->data(lista.Model()->index(0, 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// The 15 characters fit the limit of 20 while the type is SCPA. Changing to RPS on the visible
// dialog lowers the limit to 10 and keeps the first ten characters, "ABC1234567". The letters
// survive here because the text was set from code, not typed into an RPS field.
TEST_F(Planos, ChoosingRPSCutsTheCodeToTenOnceTheDialogIsShown)
{
    TfrmPlano editor(0);
    editor.SetFreeOnExit(false);
    editor.CbTipo()->setCurrentText(QStringLiteral("SCPA"));
    editor.EdCodigo()->setText(QStringLiteral("ABC123456789XYZ"));
    EXPECT_EQ(editor.EdCodigo()->maxLength(), 20);
    editor.show();
    editor.CbTipo()->setCurrentText(QStringLiteral("RPS"));
    EXPECT_EQ(editor.EdCodigo()->text(), QStringLiteral("ABC1234567"));
    EXPECT_EQ(editor.EdCodigo()->maxLength(), 10);
}

// Plan 1 exists so that the last case has something to collide with. Each case calls Confirmar()
// directly on an editor that is not shown, and expects false, one message, the fields as they were
// and still a single plan in the table.
TEST_F(Planos, RefusedPlansKeepTheInputAndStoreNothing)
{
    Plano(1, QStringLiteral("RPS"), QStringLiteral("999"));
    struct Case
    {
        const char *Name;
        const char *Tipo;
        const char *Codigo;
        const char *Nome;
        bool Hospitalar;
        const char *Kind;
        const char *Title;
        const char *Text;
    };
    // The first case is wrong only in its missing segmentation. The second leaves code and name
    // empty, but only the text about the code is looked for. The third satisfies both of those
    // rules and repeats the type and code of plan 1; it is reported as a "message" with its own
    // title, not as an "alert" under the operator's name.
    const Case cases[] = {
        {"no segmentation", "RPS", "100", "PLANO", false, "alert", "OPERADORA PLANOS SAUDE",
         "Você deve marcar ao menos uma segmentação"},
        {"no code or name", "SCPA", "", "", true, "alert", "OPERADORA PLANOS SAUDE",
         "O campo Número/Código do plano deve ser preenchido "},
        {"same type and code", "RPS", "999", "OUTRO", true, "message", " Atenção ",
         "Já existe um plano cadastrado com esses dados. Informado:\r\nTipo: RPS\r\nCódigo Plano: 999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The list of shown messages outlives an editor, so it is emptied here; otherwise the size
        // of 1 expected below would include the previous case.
        MVWindows::ClearShownMessages();
        TfrmPlano editor(0);
        editor.CbTipo()->setCurrentText(QString::fromLatin1(c.Tipo));
        editor.EdCodigo()->setText(QString::fromLatin1(c.Codigo));
        editor.EdNome()->setText(QString::fromLatin1(c.Nome));
        editor.CkHospitalar()->setChecked(c.Hospitalar);
        MVWindows::setNextAnswer(MVWindows::mrCancel);
        EXPECT_FALSE(editor.Confirmar());
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Kind, QString::fromLatin1(c.Kind));
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QString::fromUtf8(c.Title));
        EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(QString::fromUtf8(c.Text)))
            << MVWindows::ShownMessages().at(0).Text.toStdString();
        EXPECT_EQ(editor.EdCodigo()->text(), QString::fromLatin1(c.Codigo));
        EXPECT_EQ(editor.EdNome()->text(), QString::fromLatin1(c.Nome));
        EXPECT_EQ(Planos_(), QStringLiteral("1"));
    }
}

// The trigger refuses updates, not inserts, so the plan can be stored first and the failure comes
// when the editor saves it. The exception has to be created before the trigger that names it.
TEST_F(Planos, AStorageErrorKeepsTheEditorOpenAndTheFileUnchanged)
{
    Plano(1, QStringLiteral("RPS"), QStringLiteral("100"), QStringLiteral("NOME ANTIGO"));
    Exec(QStringLiteral("create exception e_teste_plano 'gravacao recusada pelo teste'"));
    Exec(QStringLiteral("create trigger t_teste_plano for Plano before update as begin exception e_teste_plano; end"));
    TfrmPlano editor(1);
    editor.SetFreeOnExit(false);
    editor.show();
    editor.EdNome()->setText(QStringLiteral("NOME NOVO"));
    MVWindows::setNextAnswer(QMessageBox::Ok);
    editor.BtnOK()->click();
    // The window has to stay open with the new name still typed, while the row keeps the old one:
    // the user can try again without retyping.
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Erro"));
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(QStringLiteral("Erro salvar os Dados+\r\n")));
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(QStringLiteral("gravacao recusada pelo teste")));
    EXPECT_EQ(editor.EdNome()->text(), QStringLiteral("NOME NOVO"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from Plano where Plano_ID = 1")), QStringLiteral("NOME ANTIGO"));
}

// Plan 1 is tied to a provider through PrestadorVinculo, plan 2 to nothing. The refusal is a
// warning that names the reason; the free plan brings a question instead.
TEST_F(Planos, DeletingAPlanInUseIsRefusedOtherwiseAsked)
{
    Plano(1, QStringLiteral("RPS"), QStringLiteral("100"), QStringLiteral("PLANO EM USO"));
    Plano(2, QStringLiteral("SCPA"), QStringLiteral("X1"), QStringLiteral("PLANO LIVRE"));
    Exec(QStringLiteral("insert into Prestador (Prestador_ID, Operadora_ID, RazaoSocial) values (1, '%1', 'P')")
             .arg(FRegistro));
    Exec(QStringLiteral("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (1, 1)"));
    TfrmPlanoView lista;
    Mostrar(lista);
    ASSERT_EQ(lista.Model()->rowCount(), 2);

    // The row is looked up by key, so the test does not depend on the sort order of the list.
    lista.SelecionarLinha(lista.Model()->LinhaDaChave(1));
    MVWindows::setNextAnswer(QMessageBox::Ok);
    lista.Acao(TMVFrmLista::acExcluir)->trigger();
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
              QStringLiteral("Não é possivel excluir esse plano. O plano esta vinculado com um Prestador"));
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Icon, QMessageBox::Warning);

    lista.SelecionarLinha(lista.Model()->LinhaDaChave(2));
    // The selection is not made again between the two answers. After No the second round must show
    // the same question about X1, which it could not do if the plan had gone or the list had
    // moved. After Yes only plan 1 remains.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        MVWindows::ClearShownMessages();
        MVWindows::setNextAnswer(answer);
        lista.Acao(TMVFrmLista::acExcluir)->trigger();
        lista.AguardarCarga();
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Excluir"));
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
                  QStringLiteral("Deseja excluir o Plano ?\r\n\r\nTipo  : SCPA\r\nNúmero/Código: X1\r\nNome Comercial: "
                                 "PLANO LIVRE"));
    }
    EXPECT_EQ(Planos_(), QStringLiteral("1"));
    EXPECT_EQ(lista.Model()->rowCount(), 1);
}

// Code 100 exists under both types and 200 only under SCPA. So RPS with 200 must fail, and SCPA
// with 100 must return plan 2 and not plan 1: the code alone does not identify a plan.
TEST_F(Planos, LocatePlanNeedsTypeAndCodeAndMovesTheListToThePlan)
{
    Plano(1, QStringLiteral("RPS"), QStringLiteral("100"));
    Plano(2, QStringLiteral("SCPA"), QStringLiteral("100"));
    Plano(3, QStringLiteral("SCPA"), QStringLiteral("200"));
    struct Case
    {
        const char *Name;
        int Tipo; // 0 none, 1 RPS, 2 SCPA
        const char *Codigo;
        const char *Mensagem; // empty: found
    };
    const Case cases[] = {
        {"no type", 0, "100", "Deve ser marcado ao menos um tipo de plano"},
        {"no code", 2, "", "Deve ser informado o código do plano"},
        {"not registered", 1, "200", "Plano não cadastrado. Informado: \r\n\r\nTipo do plano: RPS\r\nCódigo do plano: 200"},
        {"found", 2, "100", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        MVWindows::ClearShownMessages();
        TfrmLocalizarPlano dialogo(FRegistro);
        if (c.Tipo == 1)
            dialogo.RbRPS()->setChecked(true);
        if (c.Tipo == 2)
            dialogo.RbSCPA()->setChecked(true);
        dialogo.EdCodigo()->setText(QString::fromLatin1(c.Codigo));
        MVWindows::setNextAnswer(QMessageBox::Ok);
        const bool achou = dialogo.Confirmar();
        // An empty Mensagem marks the case that succeeds, so its first character is the
        // terminating zero and the comparison gives true.
        EXPECT_EQ(achou, *c.Mensagem == 0);
        if (!achou) {
            ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
            EXPECT_EQ(MVWindows::ShownMessages().at(0).Text, QString::fromUtf8(c.Mensagem));
        } else {
            EXPECT_EQ(dialogo.PlanoEncontrado(), 2);
        }
        // The case that finds its plan shows no message and leaves the prepared answer unused.
        // Clearing it keeps it from answering a later message.
        MVWindows::clearTestAnswers();
    }

    // Through the list: the list stands on the plan found.
    TfrmPlanoView lista;
    Mostrar(lista);
    WhenModal<TfrmLocalizarPlano>([](TfrmLocalizarPlano *dialogo) {
        dialogo->RbSCPA()->setChecked(true);
        dialogo->EdCodigo()->setText(QStringLiteral("200"));
        dialogo->BtnOK()->click();
    });
    lista.Acao(TMVFrmLista::acLocalizar)->trigger();
    EXPECT_EQ(lista.ChaveAtual().toInt(), 3);
}

// The wizard is rejected as soon as its title has been read, so nothing is imported and the list
// must still have its one row.
TEST_F(Planos, ImportOpensThePlanImportWizardAndACancelledOneLeavesTheListAsItWas)
{
    Plano(1, QStringLiteral("RPS"), QStringLiteral("111"));
    TfrmPlanoView lista;
    Mostrar(lista);
    QString titulo;
    WhenModal<TFrmImportaPlano>([&titulo](TFrmImportaPlano *assistente) {
        titulo = assistente->windowTitle();
        assistente->reject();
    });
    lista.Acao(TMVFrmLista::acImportar)->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Importar Planos"));
    EXPECT_EQ(lista.Model()->rowCount(), 1);
}
