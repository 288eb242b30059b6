// The provider list and editor on a real working file.
#include "TestFecharModal.h"
#include "TestLumoHome.h"

#include <base/TMVComboCodigo.h>
#include <base/TMVEditCNPJCPF.h>
#include <base/TMVEditData.h>
#include <base/TMVEditMunicipio.h>
#include <cadastro/TfrmPrestador.h>
#include <cadastro/TfrmPrestadorView.h>
#include <TMVExplicacaoFalha.h>
#include <lista/TMVListaModel.h>
#include <prestador/TGerenciarVinculoPrestador.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Tests for the provider list and editor, including the links between providers and plans, the
// movement history and saving over another connection's change. SetUp() stores one operator, one
// competence and three plans but no provider. Tests either insert a provider by SQL and open it by
// id, or build an editor with id 0 for a new one, and then compare the widgets with the Prestador
// and PrestadorVinculo tables.
class Prestadores : public TestLumoHome
{
protected:
    // The operator and competence come first because the plans and the session variables use their
    // ids. The three plans are what the editor offers as links, which is why ticking everything
    // gives 3 in the tests below.
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        FRegistro = RegistrosValidos(1).value(0);
        FCompetencia = NovaCompetencia(FRegistro, QStringLiteral("OPERADORA REDE SAUDE"), QStringLiteral("2024/05"));
        TMVApplication &app = TMVApplication::GetInstance();
        app.SetVar(QStringLiteral("Operadora_ID"), FRegistro);
        app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(FCompetencia));
        app.SetVar(QStringLiteral("nome_operadora"), QStringLiteral("OPERADORA REDE SAUDE"));
        // arg(id) replaces every %1 at once, so id 2 becomes the plan with Plano_ID 2, code '2'
        // and name 'PLANO 2'. The operator then goes into %2.
        for (int id : {1, 2, 3})
            Exec(QStringLiteral("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, "
                                "Hospitalar, Ambulatorial, Odontologico, SemBeneficiario, Inativo) values (%1, '%2', "
                                "'RPS', '%1', 'PLANO %1', 'S', 'N', 'N', 'N', 'N')")
                     .arg(id)
                     .arg(FRegistro));
    }

    static void Exec(const QString &sql)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << query.lastError().text().toStdString();
    }

    // Inserts a complete provider without going through the editor. Its relation is 'P', so it has
    // no contract fields to fill. Providers made here share the same CNPJ and differ in id, name
    // and, where the test passes one, CNES. The name is put between quotes as it is and must not
    // contain an apostrophe.
    void Prestador(int id, const QString &nome, const QString &cnes = QStringLiteral("1234567"))
    {
        Exec(QStringLiteral("insert into Prestador (Prestador_ID, Operadora_ID, RazaoSocial, CNPJCPF, CNES, "
                            "Municipio_ID, Classificacao_ID, RelacaoOperadora_ID, DispServico_ID, UrgenciaEmergencia, "
                            "DtInicioPrestServico) values (%1, '%2', '%3', '11222333000181', '%4', 3550308, '3', 'P', "
                            "'T', 'S', '2020-02-01')")
                 .arg(id)
                 .arg(FRegistro, nome, cnes));
    }

    // Has to run before a test reads rows or totals, since it waits for the first load. The list
    // belongs to the test, so freeing itself on closing is switched off.
    static void Mostrar(TfrmPrestadorView &lista)
    {
        lista.SetFreeOnExit(false);
        lista.show();
        lista.AguardarCarga();
        QCoreApplication::processEvents();
    }

    // The argument is appended after "from", so it may carry a condition as well as a table, as in
    // "PrestadorVinculo where Prestador_ID = 1".
    static QString Contar(const QString &tabela) { return Valor(QStringLiteral("select count(*) from ") + tabela); }

    QString FRegistro;
    // Set by SetUp() and used as the competence of the Movimento rows that the deletion and
    // history tests insert.
    int FCompetencia = 0;
};

} // namespace

// "silv" has to match in upper and lower case and in the middle of a name: SILVA, Silva and
// SILVEIRA give 3 of the 5 rows. CASA DE SAUDE and POLICLINICA drop out of the filtered count but
// stay in the total.
TEST_F(Prestadores, FilteredCountFollowsTheFilterWhileTheTotalStays)
{
    Prestador(1, QStringLiteral("CLINICA SILVA LTDA"));
    Prestador(2, QStringLiteral("Hospital da Silva"));
    Prestador(3, QStringLiteral("LABORATORIO SILVEIRA"));
    Prestador(4, QStringLiteral("CASA DE SAUDE"));
    Prestador(5, QStringLiteral("POLICLINICA"));
    TfrmPrestadorView lista;
    Mostrar(lista);
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Prestadores Serviço"));
    EXPECT_TRUE(lista.findChild<QLabel *>(QStringLiteral("lblAviso"))->text().startsWith(
        QStringLiteral("Este cadastro deve espelhar (ser idêntico)")));
    TMVFiltro filtro;
    filtro.Adicionar(QStringLiteral("RazaoSocial"), TMVFiltro::TOperador::Like, QStringLiteral("silv"));
    lista.AplicarFiltro(filtro);
    lista.AguardarCarga();
    EXPECT_EQ(lista.LblTotalFiltrados()->text(), QStringLiteral("Total Filtrados: 3"));
    EXPECT_EQ(lista.LblTotalRegistros()->text(), QStringLiteral("Total Registros: 5"));
    // The table stores the 14 bare digits; the mask is added for display.
    EXPECT_EQ(lista.Model()->data(lista.Model()->index(0, 1)).toString(), QStringLiteral("11.222.333/0001-81"));
}

TEST_F(Prestadores, IdentifierFieldsTakeDigitsOnlyAndTheCNPJCPFGetsItsMaskWhenLeft)
{
    TfrmPrestador editor(0);
    editor.SetFreeOnExit(false);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor)); // focus moves only in the active window
    struct Case
    {
        const char *Digitado;
        const char *Mostrado;
        const char *Valor;
    };
    // Eleven digits take the CPF mask and fourteen the CNPJ mask. Four digits fit neither, so
    // "12x34" just loses its letter and is shown as 1234.
    const Case cases[] = {
        {"123a456b78909", "123.456.789-09", "12345678909"},
        {"11222333000181", "11.222.333/0001-81", "11222333000181"},
        {"12x34", "1234", "1234"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Digitado);
        // The previous case ends with the focus in this field and its digits still there, so the
        // field is emptied before the next text is typed.
        editor.EdCNPJCPF()->setFocus();
        editor.EdCNPJCPF()->clear();
        QTest::keyClicks(editor.EdCNPJCPF(), QString::fromLatin1(c.Digitado));
        EXPECT_EQ(editor.EdCNPJCPF()->Valor(), QString::fromLatin1(c.Valor));
        editor.EdRazaoSocial()->setFocus(); // leaving the field
        EXPECT_EQ(editor.EdCNPJCPF()->text(), QString::fromLatin1(c.Mostrado));
        editor.EdCNPJCPF()->setFocus(); // back in it: bare digits to type
        EXPECT_EQ(editor.EdCNPJCPF()->text(), QString::fromLatin1(c.Valor));
    }
    editor.EdCNES()->setFocus();
    QTest::keyClicks(editor.EdCNES(), QStringLiteral("A12B34567"));
    EXPECT_EQ(editor.EdCNES()->text(), QStringLiteral("1234567"));
}

// The contract fields are filled while the relation is "C", so that the change to "P" has
// something to empty. Disabling the group would not be enough: the old values would remain in its
// fields. The ASSERT on the enabled group makes the later check for a disabled one a real change
// of state.
TEST_F(Prestadores, RelationOwnEmptiesAndLocksTheContractFields)
{
    TfrmPrestador editor(0);
    editor.CbRelacao()->SetCodigo(QStringLiteral("C"));
    ASSERT_TRUE(editor.GrupoContrato()->isEnabled());
    editor.CbTipoContratualizacao()->SetCodigo(QStringLiteral("I"));
    editor.EdRegistroANSIntermediaria()->SetValor(QStringLiteral("123456"));
    editor.EdDtContratualizacao()->SetData(QDate(2010, 5, 4));
    editor.CbRelacao()->SetCodigo(QStringLiteral("P"));
    EXPECT_FALSE(editor.GrupoContrato()->isEnabled());
    EXPECT_EQ(editor.CbTipoContratualizacao()->Codigo(), QString());
    EXPECT_EQ(editor.EdRegistroANSIntermediaria()->Valor(), QString());
    EXPECT_TRUE(editor.EdDtContratualizacao()->Vazia());
}

// The municipality comes from the operator's row in OperadoraOpcao, which SetUp() does not create,
// so it is inserted before the editor is built. The field resolves the code 3304557 to its name
// and state. The three link rows are the plans from SetUp(), none of them ticked for a new
// provider.
TEST_F(Prestadores, NewProviderStartsWithTheOperatorsMunicipalityAndNoUrgency)
{
    Exec(QStringLiteral("insert into OperadoraOpcao (Operadora_ID, Municipio_ID) values ('%1', 3304557)").arg(FRegistro));
    TfrmPrestador editor(0);
    editor.SetFreeOnExit(false);
    editor.show();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Prestador de Serviço"));
    EXPECT_EQ(editor.Abas()->currentIndex(), 0);
    EXPECT_EQ(editor.focusWidget(), editor.CbClassificacao());
    EXPECT_EQ(editor.EdMunicipio()->Codigo(), 3304557);
    EXPECT_EQ(editor.EdMunicipio()->Nome(), QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(editor.EdMunicipio()->UF(), QStringLiteral("RJ"));
    EXPECT_FALSE(editor.CkUrgenciaEmergencia()->isChecked());
    EXPECT_FALSE(editor.GrupoContrato()->isEnabled()); // no relation yet
    EXPECT_EQ(editor.Vinculos()->rowCount(), 3);
    EXPECT_EQ(editor.Vinculos()->QuantidadeDeMarcados(), 0);
}

TEST_F(Prestadores, AProviderTypedWithTheKeyboardOnlyIsStoredWithItsLinks)
{
    TfrmPrestadorView lista;
    Mostrar(lista);
    WhenModal<TfrmPrestador>([](TfrmPrestador *editor) {
        // Both helpers ask for the focused widget at the moment of the call. The sequence below
        // therefore checks the tab order too: a field out of place would receive the text meant
        // for another.
        auto digitar = [](const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); };
        auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
        const TFecharModal fechar(editor);
        ASSERT_TRUE(fechar.Ativa());
        ASSERT_EQ(editor->focusWidget(), editor->CbClassificacao()); // where the dialog starts
        editor->CbClassificacao()->setFocus();
        // A letter typed into a closed combo box selects the entry that begins with it. This one
        // is stored as classification 3.
        digitar(QStringLiteral("D")); // "Demais Estabelecimentos"
        tab();
        digitar(QStringLiteral("11222333000181"));
        tab();
        digitar(QStringLiteral("1234567"));
        tab();
        digitar(QStringLiteral("CLINICA SAO LUCAS LTDA"));
        tab();
        digitar(QStringLiteral("P")); // "Próprio"
        tab();
        ASSERT_EQ(QApplication::focusWidget(), editor->EdMunicipio()->EdCodigo())
            << QApplication::focusWidget()->metaObject()->className() << " "
            << QApplication::focusWidget()->objectName().toStdString();
        digitar(QStringLiteral("3550308"));
        tab(); // the contract group is closed for "Próprio": straight to the start date
        ASSERT_EQ(QApplication::focusWidget(), editor->EdDtInicioPrestServico());
        // Home puts the cursor before the first position of the date, so that 01022020 fills day,
        // month and year from the left and is stored as 2020-02-01.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        digitar(QStringLiteral("01022020"));
        tab();
        digitar(QStringLiteral("T"));
        tab();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "Urgência / Emergência"
        // Only the code was typed; the name has been looked up from it by the time the focus has
        // moved on.
        EXPECT_EQ(editor->EdMunicipio()->Nome(), QStringLiteral("São Paulo"));
        // Ctrl+Tab changes the page of the tab widget, which plain Tab does not do.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier); // "Planos Vinculados"
        ASSERT_EQ(editor->Abas()->currentIndex(), 1);
        editor->CkTodos()->setFocus();
        QTest::keyClick(editor->CkTodos(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); // "&OK"
    });
    // The dialog runs inside this call, so the callback above has finished, with OK pressed,
    // before the database is read.
    lista.Acao(TMVFrmLista::acNovo)->trigger();
    lista.AguardarCarga();
    ASSERT_EQ(Contar(QStringLiteral("Prestador")), QStringLiteral("1"));
    const QString where = QStringLiteral(" from Prestador where Prestador_ID = 1");
    // The codes are joined in the order of the select: 3, then 11222333000181, 1234567, P, T and
    // S. One comparison covers six columns.
    EXPECT_EQ(Valor(QStringLiteral("select Classificacao_ID || CNPJCPF || CNES || RelacaoOperadora_ID || "
                                   "DispServico_ID || UrgenciaEmergencia") + where),
              QStringLiteral("3112223330001811234567PTS"));
    EXPECT_EQ(Valor(QStringLiteral("select RazaoSocial") + where), QStringLiteral("CLINICA SAO LUCAS LTDA"));
    EXPECT_EQ(Valor(QStringLiteral("select Municipio_ID") + where), QStringLiteral("3550308"));
    EXPECT_EQ(Valor(QStringLiteral("select DtInicioPrestServico") + where), QStringLiteral("2020-02-01"));
    EXPECT_EQ(Valor(QStringLiteral("select Operadora_ID") + where), FRegistro);
    // One link for each plan from SetUp(), through the single tick in CkTodos.
    EXPECT_EQ(Contar(QStringLiteral("PrestadorVinculo where Prestador_ID = 1")), QStringLiteral("3"));
    EXPECT_EQ(lista.ChaveAtual().toInt(), 1);
}

// The editor opens with one of the three plans ticked, so the counts run 1, 3, 0. The stored link
// to plan 2 was not unticked by hand; it has to disappear because the save makes the table match
// the ticks, even when none is left.
TEST_F(Prestadores, UntickingAllAfterTickingAllRemovesEveryLinkOnSave)
{
    Prestador(1, QStringLiteral("CLINICA SAO LUCAS LTDA"));
    Exec(QStringLiteral("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (1, 2)"));
    TfrmPrestador editor(1);
    ASSERT_EQ(editor.Vinculos()->QuantidadeDeMarcados(), 1);
    editor.CkTodos()->click();
    EXPECT_EQ(editor.Vinculos()->QuantidadeDeMarcados(), 3);
    editor.CkTodos()->click();
    EXPECT_EQ(editor.Vinculos()->QuantidadeDeMarcados(), 0);
    // value(0) gives an empty message when none was shown, so printing the reason for a failure
    // does not itself depend on there being one.
    ASSERT_TRUE(editor.Confirmar()) << MVWindows::ShownMessages().value(0).Text.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("PrestadorVinculo")), QStringLiteral("0"));
}

// Twelve digits are neither a CPF nor a CNPJ, the classification and start date are missing, and
// relation "C" makes the contract type mandatory. The broken rules are gathered in a single alert,
// so the user sees them together.
TEST_F(Prestadores, RuleFailuresShowTheDomainMessagesAndKeepTheInput)
{
    TfrmPrestador editor(0);
    editor.EdCNPJCPF()->SetValor(QStringLiteral("112223330001"));
    editor.EdRazaoSocial()->setText(QStringLiteral("X"));
    editor.CbRelacao()->SetCodigo(QStringLiteral("C"));
    MVWindows::setNextAnswer(MVWindows::mrCancel);
    EXPECT_FALSE(editor.Confirmar());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    const TMVShownMessage &alerta = MVWindows::ShownMessages().at(0);
    EXPECT_EQ(alerta.Kind, QStringLiteral("alert"));
    EXPECT_EQ(alerta.Title, QStringLiteral("OPERADORA REDE SAUDE"));
    for (const char *texto : {"Classificação inválida, valores aceitos 1, 2 ou 3, informado: ",
                              "CNPJ ou CPF inválido: deve ter tamanho 11 ou 14",
                              "Data Início Prestação Serviço. Obrigatório o preenchimento.",
                              "Tipo Contratualização. Obrigatório preenchimento quando a Relação da Operadora for C"})
        EXPECT_TRUE(alerta.Text.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_EQ(editor.EdCNPJCPF()->Valor(), QStringLiteral("112223330001"));
    EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("X"));
    EXPECT_EQ(Contar(QStringLiteral("Prestador")), QStringLiteral("0"));

    // A date that is not a date is refused before the rules.
    MVWindows::ClearShownMessages();
    // February has no day 31. The other fields still break their rules, yet the text must be
    // exactly the one about the date, which shows that the dates are checked first and the save
    // stops there.
    editor.EdDtInicioPrestServico()->setText(QStringLiteral("31/02/2020"));
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(editor.Confirmar());
    EXPECT_EQ(MVWindows::ShownMessages().value(0).Text, QStringLiteral("A data informada é inválida: 31/02/2020"));
}

// The provider's own fields are valid, so the rules let it through and the failure comes from the
// trigger on the link rows. For that CkTodos must be ticked: with no link to insert, the trigger
// would not fire. Finding no provider afterwards shows that provider and links are stored together
// or not at all.
TEST_F(Prestadores, AStorageErrorLeavesNeitherTheProviderNorItsLinks)
{
    Exec(QStringLiteral("create exception e_teste_vinculo 'vinculo recusado pelo teste'"));
    Exec(QStringLiteral("create trigger t_teste_vinculo for PrestadorVinculo before insert as begin exception "
                        "e_teste_vinculo; end"));
    TfrmPrestador editor(0);
    editor.SetFreeOnExit(false);
    editor.show();
    editor.CbClassificacao()->SetCodigo(QStringLiteral("3"));
    editor.EdCNPJCPF()->SetValor(QStringLiteral("11222333000181"));
    editor.EdCNES()->SetValor(QStringLiteral("1234567"));
    editor.EdRazaoSocial()->setText(QStringLiteral("CLINICA SAO LUCAS LTDA"));
    editor.CbRelacao()->SetCodigo(QStringLiteral("P"));
    editor.EdMunicipio()->SetCodigo(3550308);
    editor.EdDtInicioPrestServico()->SetData(QDate(2020, 2, 1));
    editor.CbDispServico()->SetCodigo(QStringLiteral("T"));
    editor.CkTodos()->click();
    MVWindows::setNextAnswer(QMessageBox::Ok);
    editor.BtnOK()->click();
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(QStringLiteral("Erro salvar os Dados+\r\n")));
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(QStringLiteral("vinculo recusado pelo teste")));
    EXPECT_EQ(Contar(QStringLiteral("Prestador")), QStringLiteral("0"));
    // The typed name is still in the open editor, so the user can save again after the error.
    EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("CLINICA SAO LUCAS LTDA"));
}

// Provider 1 has a movement, provider 2 only a link to a plan. A movement blocks the deletion,
// whereas a link does not: it is removed with the provider. This differs from deleting a plan,
// where such a link is a reason to refuse.
TEST_F(Prestadores, DeletingAProviderWithMovementsIsRefusedOtherwiseAsked)
{
    Prestador(1, QStringLiteral("COM MOVIMENTO LTDA"));
    // The other CNES makes the question below identify this provider, as both share the same CNPJ.
    Prestador(2, QStringLiteral("SEM MOVIMENTO LTDA"), QStringLiteral("7654321"));
    Exec(QStringLiteral("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (2, 1)"));
    Exec(QStringLiteral("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, Prestador_ID, "
                        "Municipio_ID) values (1, %1, 'A', 1, 3550308)")
             .arg(FCompetencia));
    TfrmPrestadorView lista;
    Mostrar(lista);
    lista.SelecionarLinha(lista.Model()->LinhaDaChave(1));
    MVWindows::setNextAnswer(QMessageBox::Ok);
    lista.Acao(TMVFrmLista::acExcluir)->trigger();
    EXPECT_EQ(MVWindows::ShownMessages().value(0).Text,
              QStringLiteral("Não é possível excluir o Prestador pois o mesmo possui movimento."));
    EXPECT_EQ(MVWindows::ShownMessages().value(0).Title, QStringLiteral("Atenção"));

    MVWindows::ClearShownMessages();
    lista.SelecionarLinha(lista.Model()->LinhaDaChave(2));
    MVWindows::setNextAnswer(QMessageBox::Yes);
    lista.Acao(TMVFrmLista::acExcluir)->trigger();
    lista.AguardarCarga();
    EXPECT_EQ(MVWindows::ShownMessages().value(0).Title, QStringLiteral("Excluir"));
    // CNPJ is shown with its mask, but the municipality appears as its stored code, not as a name.
    EXPECT_EQ(MVWindows::ShownMessages().value(0).Text,
              QStringLiteral("Deseja excluir o Prestador ?\r\n\r\nCNPJ/CPF: 11.222.333/0001-81\r\nCNES: 7654321\r\n"
                             "Municipio: 3550308\r\nRazão Social/Nome: SEM MOVIMENTO LTDA"));
    // Provider 1, whose deletion was refused, is the one that remains.
    EXPECT_EQ(Contar(QStringLiteral("Prestador")), QStringLiteral("1"));
    EXPECT_EQ(Contar(QStringLiteral("PrestadorVinculo")), QStringLiteral("0"));
    EXPECT_EQ(lista.Model()->rowCount(), 1);
}

TEST_F(Prestadores, MovementHistoryShowsEachMovementWithItsCompetenceAndKind)
{
    Prestador(1, QStringLiteral("CLINICA SAO LUCAS LTDA"));
    // The second competence must exist before the movement that refers to it. Its last argument,
    // "03", comes back in the history's third column as 3, without the leading zero.
    const int outra = NovaCompetencia(FRegistro, QStringLiteral("OPERADORA REDE SAUDE"), QStringLiteral("2024/06"),
                                      QStringLiteral("03"));
    Exec(QStringLiteral("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, Prestador_ID, "
                        "Municipio_ID) values (7, %1, 'I', 1, 3550308)")
             .arg(FCompetencia));
    Exec(QStringLiteral("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, Prestador_ID, "
                        "Municipio_ID) values (9, %1, 'A', 1, 3550308)")
             .arg(outra));
    TfrmPrestador editor(1);
    // The history is loaded separately from the editor's fields, so its rows are awaited before
    // they are counted.
    editor.Historico()->AguardarCarga();
    TMVListaModel *historico = editor.Historico();
    ASSERT_EQ(historico->rowCount(), 2);
    auto celula = [historico](int linha, int coluna) { return historico->data(historico->index(linha, coluna)).toString(); };
    // Movement 7 belongs to the competence from SetUp() and has type 'I', shown as "Inclusão";
    // movement 9 has type 'A', shown as "Alteração". The codes are turned into words for display.
    EXPECT_EQ(QStringList({celula(0, 0), celula(0, 1), celula(0, 2), celula(0, 3)}),
              QStringList({"7", "2024/05", "1", "Inclusão"}));
    EXPECT_EQ(QStringList({celula(1, 0), celula(1, 1), celula(1, 2), celula(1, 3)}),
              QStringList({"9", "2024/06", "3", "Alteração"}));
    // History cells are for reading only, so the editable flag must be absent.
    EXPECT_EQ(historico->flags(historico->index(0, 0)) & Qt::ItemIsEditable, Qt::ItemFlags());
}

// Another user (an attachment of its own) saves or deletes the provider while
// it is open here: OK says so, stores nothing and keeps what was typed.
TEST_F(Prestadores, SaveOverAnotherUsersChangeIsRefusedAndKeepsTheTypedValues)
{
    // Outro is the statement run by the other user, Mensagem what OK must then say, and
    // NomeNoArquivo the name expected in the database afterwards. In the deletion case it is empty
    // because the row must stay gone: saving must not bring it back.
    const struct
    {
        const char *Outro;
        QString Mensagem;
        QString NomeNoArquivo;
    } casos[] = {
        {"update Prestador set RazaoSocial = 'CLINICA DA OUTRA MESA' where Prestador_ID = 1",
         TMVExplicacaoFalha::RegistroAlterado(), QStringLiteral("CLINICA DA OUTRA MESA")},
        {"delete from Prestador where Prestador_ID = 1", TMVExplicacaoFalha::RegistroExcluido(), QString()},
    };
    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    // A second connection with the same description reaches the same working file, but the change
    // made through it does not pass through the editor's own connection.
    registry.AddConnection(QStringLiteral("outra-mesa"), registry.GetDescription());
    registry.Connect(QStringLiteral("outra-mesa"));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Outro);
        // The update case leaves provider 1 behind, so it is removed before the same id is
        // inserted again. The refused save stored no links that would still refer to it.
        Exec(QStringLiteral("delete from Prestador"));
        Prestador(1, QStringLiteral("CLINICA SAO LUCAS LTDA"));
        MVWindows::ClearShownMessages();
        // The order matters here: the editor reads the provider first, and the other connection
        // changes it afterwards. Opened later, the editor would start from the new state and there
        // would be no conflict.
        TfrmPrestador editor(1);
        editor.SetFreeOnExit(false);
        editor.show();
        editor.EdRazaoSocial()->setText(QStringLiteral("CLINICA DIGITADA AQUI"));
        editor.CkTodos()->click();
        {
            // The query lives in its own block, so it is gone before OK is pressed and before the
            // connection is removed at the end.
            QSqlQuery outra(registry.GetConnection(QStringLiteral("outra-mesa")));
            ASSERT_TRUE(outra.exec(QString::fromLatin1(caso.Outro))) << outra.lastError().text().toStdString();
        }
        MVWindows::setNextAnswer(QMessageBox::Ok);
        editor.BtnOK()->click();
        EXPECT_TRUE(editor.isVisible());
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Text, caso.Mensagem);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Atenção"));
        EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("CLINICA DIGITADA AQUI"));
        // The three ticks remain on the screen while no link reaches the table, so the save was
        // refused as a whole and the input is still there.
        EXPECT_EQ(editor.Vinculos()->QuantidadeDeMarcados(), 3);
        EXPECT_EQ(Valor(QStringLiteral("select RazaoSocial from Prestador where Prestador_ID = 1")), caso.NomeNoArquivo);
        EXPECT_EQ(Contar(QStringLiteral("PrestadorVinculo")), QStringLiteral("0"));
    }
    // Done after the loop, when no query uses this connection; it is disconnected before its entry
    // is deleted.
    registry.Disconnect(QStringLiteral("outra-mesa"));
    registry.DeleteConnection(QStringLiteral("outra-mesa"));
}
