// The inclusion and alteration editor (TFrmBase1) on a real working file.
#include "MovimentoScreensFixture.h"

#include <base/TMVCNPJCPFEdit.h>
#include <base/TMVDateEdit.h>
#include <base/TMVMunicipioCampo.h>
#include <movimento/TFrameVinculoPlanos.h>
#include <movimento/TFrmBase1.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Holds the sample data for the inclusion and alteration tests and resets the provider lookup
// after each one. The lookup is set through a static function, so it would otherwise carry over
// into the next test.
class MovimentoInclusaoAlteracao : public MovimentoScreensFixture
{
protected:
    // Runs even after an ASSERT has ended the test, and resets the lookup before the base class
    // takes its own parts down.
    void TearDown() override
    {
        TFrmMovimentoEditor::SetPesquisaPrestador({});
        MovimentoScreensFixture::TearDown();
    }

    // A complete, valid contracted inclusion typed into the fields.
    static void PreencherInclusao(TFrmBase1 &editor)
    {
        editor.EdNossoNumero()->setText(QStringLiteral("12345"));
        MVCampos_Selecionar(editor.CbClassificacao(), "Demais Estabelecimentos");
        editor.EdCNES()->setText(QStringLiteral("7654321"));
        editor.EdCNPJCPF()->SetValor(QStringLiteral("11444777000161"));
        editor.EdRazaoSocial()->setText(QStringLiteral("HOSPITAL NOVO LTDA"));
        // The relation comes before the contract fields on purpose: the contract group is enabled
        // only with "Contratualizado", and choosing another relation afterwards empties its type
        // and date.
        MVCampos_Selecionar(editor.CbRelacao(), "Contratualizado");
        editor.Municipio()->SetCodigo(3550308);
        MVCampos_Selecionar(editor.CbTipoContratualizacao(), "Direto");
        editor.DtContratualizacao()->SetData(QDate(2010, 1, 15));
        editor.DtInicioPrestServico()->SetData(QDate(2010, 2, 1));
        MVCampos_Selecionar(editor.CbDispServico(), "Total");
    }

    // Picks a list entry by its full text, with case respected. Without the check, a missing text
    // would give index -1 and quietly clear the choice. ASSERT leaves only this helper, so the
    // calling test is marked as failed but runs on. An empty text finds the empty entry that
    // alterations have.
    static void MVCampos_Selecionar(QComboBox *combo, const char *text)
    {
        const int index = combo->findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
    }

    // An alteration stored for provider 7 (its triple and a new name).
    int AlteracaoGravada()
    {
        // UrgenciaEmergencia is left NULL and Prestador_ID is not given, so a later save shows
        // whether the first stays unset and the second is found from the key.
        Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
                   "Municipio_ID, RazaoSocial, AlteraChaveAtual, UrgenciaEmergencia, Protocolo) "
                   "values (5, ?, 'A', '11222333000181', '1234567', 3550308, 'NOME NOVO LTDA', 'N', NULL, "
                   "'A1234512345612345678901')",
                   {FCompetencia});
        // Linked to plan 11 and not to plan 10, so that a test can tell stored marks from none or
        // all. The movement has to exist before its link.
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (5, 11)");
        return 5;
    }
};

} // namespace

TEST_F(MovimentoInclusaoAlteracao, EachKindOpensWithItsOwnGroupsAndChoices)
{
    // Alteracao decides which groups, buttons and notes must be visible. Escolhas is the expected
    // length of the classification list: three codes, and four entries once the alteration's empty
    // one is added.
    struct Case
    {
        TTipoMovimento Tipo;
        const char *Caption;
        bool Alteracao;
        int Escolhas; // in each list: the codes, plus an empty one for alterations
    };
    const Case cases[] = {
        {TTipoMovimento::mvInclusao, "Movimento de Inclusão", false, 3},
        {TTipoMovimento::mvAlteracao, "Movimento de Alteração", true, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Caption);
        TFrmBase1 editor(c.Tipo, true, 0);
        editor.SetFreeOnExit(false);
        Mostrar(editor);
        EXPECT_EQ(editor.windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(editor.LblInformacao()->isVisible(), c.Alteracao);
        EXPECT_EQ(editor.GrpIdentificacao()->isVisible(), c.Alteracao);
        EXPECT_EQ(editor.BtnPesquisarPrestador()->isVisible(), c.Alteracao);
        // The note is on the second page, which is not the current one, so isVisible() would be
        // false for both kinds. isHidden() tells whether the label itself was hidden.
        EXPECT_EQ(!editor.PaginaVinculos()->LblAviso()->isHidden(), c.Alteracao);
        EXPECT_EQ(editor.CbClassificacao()->count(), c.Escolhas);
        // The same empty entry makes the difference here: two codes for an inclusion, three
        // entries for an alteration.
        EXPECT_EQ(editor.CbRelacao()->count(), c.Alteracao ? 3 : 2);
        EXPECT_EQ(editor.CbDispServico()->count(), c.Alteracao ? 3 : 2);
        EXPECT_EQ(editor.Paginas()->tabText(0), QStringLiteral("Cadastro"));
        EXPECT_EQ(editor.Paginas()->tabText(1), QStringLiteral("&Vinculação Planos"));
        EXPECT_EQ(QApplication::focusWidget(), editor.EdNossoNumero());
        // A new movement: nothing linked, no contract without relation "C".
        EXPECT_EQ(editor.Vinculos().QuantidadeDeMarcados(), 0);
        // One row for each of the fixture's plans, 10 and 11, though neither is marked yet.
        EXPECT_EQ(editor.Vinculos().rowCount(), 2);
        EXPECT_FALSE(editor.GrpContrato()->isEnabled());
        EXPECT_FALSE(editor.CkUrgencia()->isChecked());
        // Attached before the click so that it follows the model while the marks change. Problems
        // come out as warnings and do not end the program. It is declared after the editor, so it
        // is destroyed before the model it watches.
        QAbstractItemModelTester tester(&editor.Vinculos(), QAbstractItemModelTester::FailureReportingMode::Warning);
        // The box marks every row at once, which takes the count from 0 to 2.
        editor.PaginaVinculos()->CkTodos()->click();
        EXPECT_EQ(editor.Vinculos().QuantidadeDeMarcados(), 2);
    }
}

TEST_F(MovimentoInclusaoAlteracao, LeavingContractedEmptiesTheContractFields)
{
    // Para is the relation that replaces "Contratualizado". The empty text exists for alterations
    // alone, so the inclusion has one case and the alteration two.
    struct Case
    {
        TTipoMovimento Tipo;
        const char *Para; // the relation chosen after "Contratualizado"
    };
    const Case cases[] = {
        {TTipoMovimento::mvInclusao, "Próprio"},
        {TTipoMovimento::mvAlteracao, "Próprio"},
        {TTipoMovimento::mvAlteracao, ""}, // the empty choice of an alteration
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Para);
        TFrmBase1 editor(c.Tipo, true, 0);
        MVCampos_Selecionar(editor.CbRelacao(), "Contratualizado");
        EXPECT_TRUE(editor.GrpContrato()->isEnabled());
        // Type, intermediary and date all get a value, so the checks at the end can notice any one
        // of them being left behind.
        MVCampos_Selecionar(editor.CbTipoContratualizacao(), "Indireto");
        editor.EdRegistroANSIntermediaria()->setText(QStringLiteral("123455"));
        editor.DtContratualizacao()->SetData(QDate(2012, 5, 1));

        // This change alone must disable the group and empty its fields; nothing is saved in this
        // test.
        MVCampos_Selecionar(editor.CbRelacao(), c.Para);
        EXPECT_FALSE(editor.GrpContrato()->isEnabled());
        EXPECT_TRUE(editor.CbTipoContratualizacao()->currentText().isEmpty());
        // The hyphen is removed first, because the field's text can still contain that separator
        // when no digit is left.
        EXPECT_TRUE(editor.EdRegistroANSIntermediaria()->text().remove(QLatin1Char('-')).isEmpty());
        EXPECT_TRUE(editor.DtContratualizacao()->Vazia());
    }
}

TEST_F(MovimentoInclusaoAlteracao, IdentificationBoxOpensAndClosesItsFields)
{
    // A new alteration starts with the box clear and the current identification closed to typing,
    // to the Tab key and to the lookup.
    TFrmBase1 editor(TTipoMovimento::mvAlteracao, true, 0);
    EXPECT_FALSE(editor.CkAlteraChaveAtual()->isChecked());
    EXPECT_TRUE(editor.EdCNPJCPFAtual()->isReadOnly());
    EXPECT_EQ(editor.EdCNPJCPFAtual()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(editor.BtnPesquisarPrestadorAtual()->isEnabled());

    // click() goes the way a user's click does, so the fields open as a reaction to the box.
    editor.CkAlteraChaveAtual()->click();
    EXPECT_FALSE(editor.EdCNPJCPFAtual()->isReadOnly());
    EXPECT_FALSE(editor.MunicipioAtual()->Edit()->isReadOnly());
    editor.EdCNPJCPFAtual()->setText(QStringLiteral("11222333000181"));
    editor.EdCNESAtual()->setText(QStringLiteral("1234567"));
    editor.MunicipioAtual()->SetCodigo(3550308);
    EXPECT_EQ(editor.MunicipioAtual()->NomeUF(), QStringLiteral("São Paulo / SP"));

    // Clearing the box must also discard what was typed, or a key the user can no longer edit
    // would remain in the fields.
    editor.CkAlteraChaveAtual()->click();
    EXPECT_TRUE(editor.EdCNPJCPFAtual()->text().isEmpty());
    EXPECT_TRUE(editor.EdCNESAtual()->text().isEmpty());
    EXPECT_EQ(editor.MunicipioAtual()->Codigo(), 0);
    // With code 0 there is no municipality, and both the name and the state show "?".
    EXPECT_EQ(editor.MunicipioAtual()->NomeUF(), QStringLiteral("? / ?"));
    EXPECT_EQ(editor.EdCNESAtual()->focusPolicy(), Qt::NoFocus);
}

TEST_F(MovimentoInclusaoAlteracao, RefusalsShowTheirMessageKeepTheInputAndStoreNothing)
{
    // Editar spoils one thing in a form that has just been filled in correctly, so the refusal can
    // be traced to that change. Text needs to be only a part of the message shown.
    struct Case
    {
        const char *Name;
        TTipoMovimento Tipo;
        std::function<void(TFrmBase1 &)> Editar;
        const char *Kind;  // "alert" (the rules' alert box) or "message"
        const char *Title;
        const char *Text;
    };
    // The first case changes the last check digit of the valid CNPJ, from 61 to 62. The last one
    // writes into the inner edit, because a QDate cannot carry 31 February.
    const Case cases[] = {
        {"inclusion with an invalid CNPJ", TTipoMovimento::mvInclusao,
         [](TFrmBase1 &e) { e.EdCNPJCPF()->SetValor(QStringLiteral("11444777000162")); }, "alert", "Erros e Avisos",
         "CNPJ inválido: 11444777000162"},
        {"inclusion of a provider already in the competence", TTipoMovimento::mvInclusao,
         [](TFrmBase1 &) {
             // The lambda captures nothing and so cannot reach FCompetencia; it reads the
             // competence from the application variable. The row has the same CNPJ, CNES and
             // municipality as PreencherInclusao, and being an exclusion does not keep it from
             // counting as a duplicate.
             Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, "
                        "CNES, Municipio_ID) values (90, ?, 'E', '11444777000161', '7654321', 3550308)",
                        {TMVApplication::GetInstance().GetVarText(QStringLiteral("OperadoraCompetencia_ID"))});
         },
         "alert", "Erros e Avisos", "Já existe um movimento cadastrado para esse prestador"},
        {"alteration with the identification box ticked and empty", TTipoMovimento::mvAlteracao,
         [](TFrmBase1 &e) { e.CkAlteraChaveAtual()->click(); }, "message", "Atenção",
         "O campo \"A identificação atual na ANS é diferente da constante nos dados para Alteração\" está "
         "marcado.\r\nPor isso deve ser informado ao menos um campo para realizar a alteração."},
        {"a date that does not exist", TTipoMovimento::mvInclusao,
         [](TFrmBase1 &e) { e.DtInicioPrestServico()->Edit()->setText(QStringLiteral("31/02/2010")); }, "message",
         "Atenção", "A data informada em \"Data de Início da Prestação de Serviço\" não é válida: 31/02/2010"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes what an earlier case inserted, such as row 90, which would make the next
        // inclusion a duplicate.
        Sql().Exec("delete from Movimento");
        MVWindows::ClearShownMessages();
        TFrmBase1 editor(c.Tipo, true, 0);
        PreencherInclusao(editor);
        // Applied after the filling, which would otherwise overwrite the change.
        c.Editar(editor);
        // Read after Editar, since the first case changes this very field and the changed value is
        // the one that must stay.
        const QString cnpjAntes = editor.EdCNPJCPF()->Valor();
        MVWindows::setNextAnswer(MVWindows::mrCancel);
        EXPECT_FALSE(editor.Confirmar());
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        const TMVShownMessage &shown = MVWindows::ShownMessages().at(0);
        EXPECT_EQ(shown.Kind, QString::fromLatin1(c.Kind));
        EXPECT_EQ(shown.Title, QString::fromUtf8(c.Title));
        EXPECT_TRUE(shown.Text.contains(QString::fromUtf8(c.Text))) << shown.Text.toStdString();
        // The user's input stays for correction.
        EXPECT_EQ(editor.EdCNPJCPF()->Valor(), cnpjAntes);
        EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("HOSPITAL NOVO LTDA"));
        // Row 90 was put there by the duplicate case itself, so it is left out of the count.
        EXPECT_EQ(Sql().Scalar("select count(*) from Movimento where Movimento_ID <> 90").toInt(), 0);
    }
}

TEST_F(MovimentoInclusaoAlteracao, SwappingCNPJForCPFAsksFirst)
{
    // Resposta is the answer given to the question and Gravado tells whether the movement must
    // then be stored.
    struct Case
    {
        int Resposta;
        bool Gravado;
    };
    for (const Case &c : {Case{QMessageBox::No, false}, Case{QMessageBox::Yes, true}}) {
        SCOPED_TRACE(c.Gravado ? "Yes" : "No");
        Sql().Exec("delete from Movimento");
        MVWindows::ClearShownMessages();
        TFrmBase1 editor(TTipoMovimento::mvAlteracao, true, 0);
        // The new key has 11 digits, a CPF, and the current one below has 14, a CNPJ. That pair is
        // what brings up the question.
        editor.EdCNPJCPF()->SetValor(QStringLiteral("52998224725"));
        editor.EdRazaoSocial()->setText(QStringLiteral("JOSE DA SILVA"));
        // The current identification is read-only until this box is ticked, so it comes before the
        // field is filled.
        editor.CkAlteraChaveAtual()->click();
        editor.EdCNPJCPFAtual()->setText(QStringLiteral("11222333000181"));
        MVWindows::setNextAnswer(c.Resposta);
        EXPECT_EQ(editor.Confirmar(), c.Gravado);
        // In both rounds the question is the only box: Yes adds no further message and No adds no
        // error.
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
                  QStringLiteral("Você está prestes a trocar um CNPJ por um CPF. Deseja continuar?"));
        EXPECT_EQ(Movimentos(), c.Gravado ? 1 : 0);
        // Unlike the refusals by a rule, answering No empties the new key. After Yes the CPF stays
        // in the field.
        EXPECT_EQ(editor.EdCNPJCPF()->Valor(), c.Gravado ? QStringLiteral("52998224725") : QString());
        if (c.Gravado) {
            // Both keys are stored as bare digits, the new one and the one it replaces, together
            // with the mark that the identification changes.
            EXPECT_EQ(Coluna("CNPJCPF"), QStringLiteral("52998224725"));
            EXPECT_EQ(Coluna("CNPJCPFAtual"), QStringLiteral("11222333000181"));
            EXPECT_EQ(Coluna("AlteraChaveAtual"), QStringLiteral("S"));
            // Only what changes is stored: empty lists and dates are NULL.
            EXPECT_TRUE(ColunaNula("Classificacao_ID"));
            EXPECT_TRUE(ColunaNula("RelacaoOperadora_ID"));
            EXPECT_TRUE(ColunaNula("DispServico_ID"));
            EXPECT_TRUE(ColunaNula("DtInicioPrestServico"));
        }
    }
}

TEST_F(MovimentoInclusaoAlteracao, StorageErrorKeepsTheEditorOpenAndTheFileUnchanged)
{
    // Starts from an inclusion that is valid in itself, so that the failure can come from the
    // storage alone.
    TFrmBase1 editor(TTipoMovimento::mvInclusao, true, 0);
    editor.SetFreeOnExit(false);
    editor.show();
    PreencherInclusao(editor);
    // Marks 10 and 11. Plan 11 is then deleted, while the editor's list still has it marked.
    editor.Vinculos().MarcarTodos();
    // The plan goes away under the open editor: its link cannot be written.
    Sql().Exec("delete from Plano where Plano_ID = 11");
    MVWindows::setNextAnswer(QMessageBox::Ok);
    editor.BtnOK()->click();
    // The editor must survive the error, because the user still has to correct the marks and try
    // again.
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Erro"));
    EXPECT_TRUE(MVWindows::ShownMessages().at(0).Text.contains(QStringLiteral("Erro salvar os Dados+\r\n")));
    // The movement must not remain without its links. Both counts at zero show that the failed
    // save left nothing behind, not even the link to plan 10, which still exists.
    EXPECT_EQ(Movimentos(), 0);
    EXPECT_EQ(Sql().Count(QStringLiteral("MovimentoVinculo")), 0);

    // Once the plan is unmarked the same editor stores the movement.
    editor.Vinculos().SetMarcado(11, false);
    // No answer is queued this time, since the save is expected to pass without a box. Plan 10 is
    // the one mark left.
    editor.BtnOK()->click();
    EXPECT_FALSE(editor.isVisible());
    // Accepted tells a stored movement from a cancelled one; the window being closed would not be
    // enough.
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(Movimentos(), 1);
    EXPECT_EQ(Planos(editor.Movimento().Movimento_ID()), QList<int>{10});
}

TEST_F(MovimentoInclusaoAlteracao, StoredAlterationOpensWithItsValuesAndKeepsWhatWasNotTouched)
{
    // Written straight into the tables, so the editor is tested on reading data that it did not
    // produce.
    const int id = AlteracaoGravada();
    TFrmBase1 editor(TTipoMovimento::mvAlteracao, false, id);
    EXPECT_EQ(editor.EdCNPJCPF()->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("NOME NOVO LTDA"));
    // The stored letter and 22 digits are shown with separators, in groups of 5, 6, 6, 4 and 1
    // after the "A".
    EXPECT_EQ(editor.EdProtocolo()->text(), QStringLiteral("A12345.123456.123456.7890-1"));
    EXPECT_EQ(editor.Municipio()->NomeUF(), QStringLiteral("São Paulo / SP"));
    // The inserted row has no classification, and the list shows its empty entry for that.
    EXPECT_TRUE(editor.CbClassificacao()->currentText().isEmpty());
    EXPECT_EQ(editor.Vinculos().PlanosMarcados(), QList<int>{11});

    // The single change made, so every other value checked below has to come through the save as
    // it was.
    editor.EdNossoNumero()->setText(QStringLiteral("777"));
    ASSERT_TRUE(editor.Confirmar()) << MVWindows::ShownMessages().value(0).Text.toStdString();
    EXPECT_EQ(Movimentos(), 1);
    EXPECT_EQ(Coluna("NossoNumero"), QStringLiteral("777"));
    // The separators belong to the display and must not reach the column.
    EXPECT_EQ(Coluna("Protocolo"), QStringLiteral("A1234512345612345678901"));
    // Urgency was never informed and the box was not touched: still NULL.
    EXPECT_TRUE(ColunaNula("UrgenciaEmergencia"));
    // The inserted row had no provider. The save finds number 7 from the key, which is that of the
    // registered provider.
    EXPECT_EQ(Coluna("Prestador_ID"), QStringLiteral("7"));
    // Saving must neither lose the existing link nor add one to plan 10.
    EXPECT_EQ(Planos(id), QList<int>{11});
}

TEST_F(MovimentoInclusaoAlteracao, ProviderLookupsFillTheAlteration)
{
    TFrmBase1 editor(TTipoMovimento::mvAlteracao, true, 0);
    // Typed before the lookup, to show that copying the provider leaves the user's own number
    // alone.
    editor.EdNossoNumero()->setText(QStringLiteral("55"));
    // Returns provider 7 at once in place of a search window. The same function later serves the
    // button of the current identification.
    TFrmMovimentoEditor::SetPesquisaPrestador([](QWidget *) { return QStringLiteral("7"); });
    editor.BtnPesquisarPrestador()->click();
    EXPECT_EQ(editor.EdCNPJCPF()->Valor(), QStringLiteral("11222333000181"));
    EXPECT_EQ(editor.EdCNES()->text(), QStringLiteral("1234567"));
    EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("CLINICA REGISTRADA LTDA"));
    // An alteration's lookup brings the whole registration, down to the relation, the date and the
    // urgency mark, and not just the key.
    EXPECT_EQ(editor.CbClassificacao()->currentText(), QStringLiteral("Serviços de Alta Complexidade"));
    EXPECT_EQ(editor.CbRelacao()->currentText(), QStringLiteral("Próprio"));
    EXPECT_EQ(editor.DtInicioPrestServico()->Data(), QDate(2015, 6, 1));
    EXPECT_TRUE(editor.CkUrgencia()->isChecked());
    EXPECT_EQ(editor.EdNossoNumero()->text(), QStringLiteral("55")); // what was typed stays

    // The current identification takes only the provider's triple.
    editor.CkAlteraChaveAtual()->click();
    // This button is disabled until the box above is ticked, and click() on a disabled button
    // would do nothing.
    editor.BtnPesquisarPrestadorAtual()->click();
    EXPECT_EQ(editor.EdCNPJCPFAtual()->text(), QStringLiteral("11222333000181"));
    EXPECT_EQ(editor.EdCNESAtual()->text(), QStringLiteral("1234567"));
    EXPECT_EQ(editor.MunicipioAtual()->Codigo(), 3550308);
}

TEST_F(MovimentoInclusaoAlteracao, KeyboardOnlyInclusionWithAPlan)
{
    TFrmBase1 editor(TTipoMovimento::mvInclusao, true, 0);
    editor.SetFreeOnExit(false);
    Mostrar(editor);
    ASSERT_EQ(QApplication::focusWidget(), editor.EdNossoNumero());
    // The "A" is dropped and the digits around it stay, so the column holds 1234 at the end.
    Digitar(QStringLiteral("12A34")); // the letter is refused
    Tecla(Qt::Key_Return);
    // The field takes one letter and 22 digits. Here 23 digits follow the "B", so the final 9 is
    // lost and B1234512345612345678901 is stored.
    Digitar(QStringLiteral("B12345123456123456789019")); // the last digit has no place
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), editor.CbClassificacao());
    // An inclusion has no empty entry and starts with nothing chosen, so the first step lands on
    // the first entry and the third on the last one, stored as 3.
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down); // "Demais Estabelecimentos"
    Tecla(Qt::Key_Return);
    Digitar(QStringLiteral("7654321"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), editor.EdCNPJCPF());
    Digitar(QStringLiteral("11.444.777/0001-61")); // only the digits go in
    // Tab is used once instead of Return, and the typing that follows must land in the name field
    // just the same.
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(editor.EdCNPJCPF()->text(), QStringLiteral("11.444.777/0001-61"));
    Digitar(QStringLiteral("HOSPITAL TECLADO LTDA"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), editor.CbRelacao());
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down); // "Contratualizado"
    // The group has to open as soon as the entry changes, because the next steps need its fields
    // in the Return order.
    EXPECT_TRUE(editor.GrpContrato()->isEnabled());
    Tecla(Qt::Key_Return);
    Digitar(QStringLiteral("3550308"));
    // The name appears once the seventh digit is typed, before the field is left.
    EXPECT_EQ(editor.Municipio()->NomeUF(), QStringLiteral("São Paulo / SP"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), editor.CbTipoContratualizacao());
    Tecla(Qt::Key_Down); // "Direto"
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Return); // no intermediary for a direct contract
    ASSERT_EQ(QApplication::focusWidget(), editor.DtContratualizacao()->Edit());
    // Day, month and year are typed without separators: 15012010 becomes 15 January 2010.
    Digitar(QStringLiteral("15012010"));
    Tecla(Qt::Key_Return);
    Digitar(QStringLiteral("01022010"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), editor.CbDispServico());
    Tecla(Qt::Key_Down); // "Total"
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), editor.CkUrgencia());
    // Ticks urgency, which is read back below as "S".
    Tecla(Qt::Key_Space);

    // The plan page by its accelerator; Space ticks the plan under the cursor.
    Tecla(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(editor.Paginas()->currentWidget(), editor.PaginaVinculos());
    ASSERT_EQ(QApplication::focusWidget(), editor.PaginaVinculos()->Grade());
    // The cursor starts on plan 10, so one step down reaches plan 11 before Space marks it.
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Space);
    EXPECT_EQ(editor.Vinculos().PlanosMarcados(), QList<int>{11});

    Tecla(Qt::Key_O, Qt::AltModifier);
    // The checks below need the stored movement, so the test stops if the editor did not close.
    ASSERT_TRUE(Fechou(editor));
    EXPECT_TRUE(MVWindows::ShownMessages().isEmpty()) << MVWindows::ShownMessages().value(0).Text.toStdString();
    EXPECT_EQ(editor.result(), QDialog::Accepted);

    ASSERT_EQ(Movimentos(), 1);
    EXPECT_EQ(Coluna("TipoMovimento_ID"), QStringLiteral("I"));
    EXPECT_EQ(Coluna("OperadoraCompetencia_ID"), QString::number(FCompetencia));
    EXPECT_EQ(Coluna("NossoNumero"), QStringLiteral("1234"));
    EXPECT_EQ(Coluna("Protocolo"), QStringLiteral("B1234512345612345678901"));
    // The lists show descriptions while the columns hold codes: 3 for "Demais Estabelecimentos",
    // and below C, D and T for the other choices.
    EXPECT_EQ(Coluna("Classificacao_ID"), QStringLiteral("3"));
    EXPECT_EQ(Coluna("CNES"), QStringLiteral("7654321"));
    EXPECT_EQ(Coluna("CNPJCPF"), QStringLiteral("11444777000161"));
    EXPECT_EQ(Coluna("RazaoSocial"), QStringLiteral("HOSPITAL TECLADO LTDA"));
    EXPECT_EQ(Coluna("RelacaoOperadora_ID"), QStringLiteral("C"));
    EXPECT_EQ(Coluna("Municipio_ID"), QStringLiteral("3550308"));
    EXPECT_EQ(Coluna("TipoContratualizacao_ID"), QStringLiteral("D"));
    // Compared as a QDate, so the check does not depend on how the date would be written as text.
    EXPECT_EQ(Sql().Scalar("select DtContratualizacao from Movimento").toDate(), QDate(2010, 1, 15));
    EXPECT_EQ(Sql().Scalar("select DtInicioPrestServico from Movimento").toDate(), QDate(2010, 2, 1));
    EXPECT_EQ(Coluna("DispServico_ID"), QStringLiteral("T"));
    EXPECT_EQ(Coluna("UrgenciaEmergencia"), QStringLiteral("S"));
    // No key touched this field. An inclusion stores "N" for it, whereas an untouched urgency box
    // in an alteration can stay NULL.
    EXPECT_EQ(Coluna("IsencaoOnus"), QStringLiteral("N"));
    EXPECT_TRUE(ColunaNula("Prestador_ID")); // no registered provider has this identification
    EXPECT_EQ(Planos(Coluna("Movimento_ID").toInt()), QList<int>{11});
}

TEST_F(MovimentoInclusaoAlteracao, EscapeCancelsAndStoresNothing)
{
    TFrmBase1 editor(TTipoMovimento::mvInclusao, true, 0);
    editor.SetFreeOnExit(false);
    Mostrar(editor);
    // The form is complete and valid, so Escape is the one reason why nothing is stored.
    PreencherInclusao(editor);
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    // Rejected is also the value before a dialog is finished, so this check has weight only
    // together with the window being closed.
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_EQ(Movimentos(), 0);
}
