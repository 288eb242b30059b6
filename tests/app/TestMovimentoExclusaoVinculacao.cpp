// The exclusion and linking editor (TFrmBase2) on a real working file.
#include "MovimentoScreensFixture.h"

#include <TMVExplicacaoFalha.h>
#include <base/TMVCNPJCPFEdit.h>
#include <base/TMVMunicipioCampo.h>
#include <movimento/TFrameVinculoPlanos.h>
#include <movimento/TFrmBase2.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Clears the lookups that the tests replace. They are set through static functions of
// TFrmMovimentoEditor, so a replacement outlives both the editor and the test that set it, and a
// later test would otherwise get its answer from an earlier one.
class MovimentoExclusaoVinculacao : public MovimentoScreensFixture
{
protected:
    // googletest calls this even when an ASSERT ended the test early, so the lookups are reset on
    // that path too. The base class tears down last.
    void TearDown() override
    {
        TFrmMovimentoEditor::SetPesquisaPrestador({});
        TFrmMovimentoEditor::SetPesquisaMunicipio({});
        MovimentoScreensFixture::TearDown();
    }
};

} // namespace

TEST_F(MovimentoExclusaoVinculacao, EachKindOpensWithItsOwnParts)
{
    // Vinculacao drives the expectations: true means that the GRU group and the tab bar are
    // visible, there are two pages and the focus starts on EdNossoNumero.
    struct Case
    {
        TTipoMovimento Tipo;
        const char *Caption;
        bool Vinculacao;
    };
    for (const Case &c : {Case{TTipoMovimento::mvExclusao, "Movimento de Exclusão", false},
                          Case{TTipoMovimento::mvVinculacao, "Movimento de Vinculação", true}}) {
        SCOPED_TRACE(c.Caption);
        TFrmBase2 editor(c.Tipo, true, 0);
        // The editor is a local variable, so it must not be freed by its own closing.
        editor.SetFreeOnExit(false);
        // Shown before the checks, because isVisible() is false for the children of a window that
        // is not on screen and the focus needs a visible window.
        Mostrar(editor);
        EXPECT_EQ(editor.windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(editor.GrpGRU()->isVisible(), c.Vinculacao);
        EXPECT_EQ(editor.Paginas()->tabBar()->isVisible(), c.Vinculacao);
        EXPECT_EQ(editor.Paginas()->count(), c.Vinculacao ? 2 : 1);
        // The two fields have different pointer types, and the cast gives both branches of the
        // conditional the common type QWidget.
        EXPECT_EQ(QApplication::focusWidget(),
                  c.Vinculacao ? static_cast<QWidget *>(editor.EdNossoNumero()) : editor.EdCNPJCPF());
        // "?" is what the name shows while no registered provider matches the key.
        EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("?"));
    }
}

TEST_F(MovimentoExclusaoVinculacao, ExclusionKeyFindsTheRegisteredProviderOrNone)
{
    // The first three values are typed, the next three are the provider data expected on screen,
    // and the last is the link expected in the stored row.
    struct Case
    {
        const char *Name;
        const char *CNPJCPF;
        const char *CNES;
        int Municipio;
        const char *Nome;
        const char *MunicipioPrestador;
        const char *Inicio;
        const char *Prestador_ID; // as stored; nullptr for NULL
    };
    // Both cases share the CNPJ and the municipality and differ in the CNES alone. 1234567 finds
    // provider 7, while 7654321 finds none, so a match on part of the key is not enough.
    const Case cases[] = {
        {"the registered provider's key", "11222333000181", "1234567", 3550308, "CLINICA REGISTRADA LTDA",
         "3550308 - São Paulo / SP", "01/06/2015", "7"},
        {"a key no provider has", "11222333000181", "7654321", 3550308, "?", "?", "?", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with an empty table, so the columns read back belong to the movement it
        // has just stored.
        Sql().Exec("delete from Movimento");
        TFrmBase2 editor(TTipoMovimento::mvExclusao, true, 0);
        editor.SetFreeOnExit(false);
        Mostrar(editor);
        // Typed and left field by field, as a user does.
        Digitar(QString::fromLatin1(c.CNPJCPF));
        Tecla(Qt::Key_Return);
        Digitar(QString::fromLatin1(c.CNES));
        Tecla(Qt::Key_Return);
        // Emptied first, so that the typed code does not mix with what the field already shows.
        editor.Municipio()->Edit()->clear();
        Digitar(QString::number(c.Municipio));
        Tecla(Qt::Key_Return);
        EXPECT_EQ(editor.EdRazaoSocial()->text(), QString::fromUtf8(c.Nome));
        EXPECT_EQ(editor.EdMunicipioPrestador()->text(), QString::fromUtf8(c.MunicipioPrestador));
        EXPECT_EQ(editor.EdDtInicioPrestServico()->text(), QString::fromLatin1(c.Inicio));
        // value(0) gives an empty message when the list is empty, so building the failure text is
        // possible even if no box was shown.
        ASSERT_TRUE(editor.Confirmar()) << MVWindows::ShownMessages().value(0).Text.toStdString();
        EXPECT_EQ(Coluna("TipoMovimento_ID"), QStringLiteral("E"));
        // An unknown key does not stop the exclusion: the movement is stored, with NULL in place
        // of the provider.
        if (c.Prestador_ID)
            EXPECT_EQ(Coluna("Prestador_ID"), QString::fromLatin1(c.Prestador_ID));
        else
            EXPECT_TRUE(ColunaNula("Prestador_ID"));
        EXPECT_EQ(Coluna("CNES"), QString::fromLatin1(c.CNES));
        // An exclusion carries no plan links, so the list for the stored movement is empty.
        EXPECT_EQ(Planos(Coluna("Movimento_ID").toInt()), QList<int>{});
    }
}

TEST_F(MovimentoExclusaoVinculacao, ExclusionRuleFailureKeepsTheInput)
{
    TFrmBase2 editor(TTipoMovimento::mvExclusao, true, 0);
    // Twelve digits fit neither a CPF (11) nor a CNPJ (14), and the CNES below has five digits
    // instead of seven. Two broken rules in one attempt show that the failures are gathered in a
    // single box, one per line, rather than shown one at a time.
    editor.EdCNPJCPF()->SetValor(QStringLiteral("123456789012"));
    editor.EdCNES()->setText(QStringLiteral("12345"));
    MVWindows::setNextAnswer(MVWindows::mrCancel);
    EXPECT_FALSE(editor.Confirmar());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Kind, QStringLiteral("alert"));
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Erros e Avisos"));
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
              QStringLiteral("CNPJ ou CPF inválido: deve ter tamanho 11 ou 14\r\n"
                             "Código CNES inválido, deve conter 7 dígitos, informado 12345\r\n"));
    EXPECT_EQ(editor.EdCNPJCPF()->Valor(), QStringLiteral("123456789012"));
    EXPECT_EQ(editor.EdCNES()->text(), QStringLiteral("12345"));
    // A rule failure must stop the save before any row is written.
    EXPECT_EQ(Movimentos(), 0);
}

TEST_F(MovimentoExclusaoVinculacao, LinkingNeedsAMarkedPlan)
{
    TFrmBase2 editor(TTipoMovimento::mvVinculacao, true, 0);
    editor.SetFreeOnExit(false);
    editor.show();
    editor.EdCNPJCPF()->SetValor(QStringLiteral("11222333000181"));
    editor.EdCNES()->setText(QStringLiteral("1234567"));
    editor.Municipio()->SetCodigo(3550308);
    // Answers the warning that the first click brings up. None is queued for the second click,
    // which is expected to store without a box.
    MVWindows::setNextAnswer(QMessageBox::Ok);
    editor.BtnOK()->click();
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Text, QStringLiteral("Deve ser marcado ao menos uma vinculação de planos"));
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Icon, QMessageBox::Warning);
    // The warning also leads the user to the page where the missing mark has to be made.
    EXPECT_EQ(editor.Paginas()->currentWidget(), editor.PaginaVinculos());
    EXPECT_EQ(Movimentos(), 0);

    // Marks the fixture's two plans, 10 and 11, which is all that the refused movement was
    // lacking; the key typed earlier is still in the fields.
    editor.PaginaVinculos()->CkTodos()->click();
    editor.BtnOK()->click();
    EXPECT_FALSE(editor.isVisible());
    // The id is taken from the editor's own record, which must hold it once the movement is
    // stored.
    EXPECT_EQ(Planos(editor.Movimento().Movimento_ID()), (QList<int>{10, 11}));
}

TEST_F(MovimentoExclusaoVinculacao, ProviderLookupCopiesTheIdentification)
{
    // The replacement returns the provider's id as text straight away, so no dialog waits for a
    // choice.
    TFrmMovimentoEditor::SetPesquisaPrestador([](QWidget *) { return QStringLiteral("7"); });
    TFrmBase2 editor(TTipoMovimento::mvExclusao, true, 0);
    editor.BtnPesquisarPrestador()->click();
    EXPECT_EQ(editor.EdCNPJCPF()->Valor(), QStringLiteral("11222333000181"));
    EXPECT_EQ(editor.EdCNES()->text(), QStringLiteral("1234567"));
    EXPECT_EQ(editor.Municipio()->Codigo(), 3550308);
    EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("CLINICA REGISTRADA LTDA"));
    // The lookup's text "7" must end up as the number 7 in the record, along with the copied
    // fields.
    EXPECT_EQ(editor.Movimento().Prestador_ID(), 7);

    // A municipality picked from its lookup looks the provider up again.
    TFrmMovimentoEditor::SetPesquisaMunicipio([](QWidget *) { return QStringLiteral("3304557"); });
    TFrmBase2 outro(TTipoMovimento::mvExclusao, true, 0);
    outro.EdCNPJCPF()->SetValor(QStringLiteral("11222333000181"));
    outro.EdCNES()->setText(QStringLiteral("1234567"));
    outro.Municipio()->BotaoPesquisa()->click();
    // The provider is registered in 3550308. With 3304557 the CNPJ and CNES still agree but the
    // whole key does not, so the name is "?" again.
    EXPECT_EQ(outro.Municipio()->Codigo(), 3304557);
    EXPECT_EQ(outro.EdRazaoSocial()->text(), QStringLiteral("?"));
}

TEST_F(MovimentoExclusaoVinculacao, KeyboardOnlyLinkingWithPlans)
{
    // A third plan beside 10 and 11 lets the test mark the first and last rows and leave the
    // middle one out.
    Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, "
               "Hospitalar, Ambulatorial, Odontologico, Inativo) values (12, ?, 'SCPA', '300', 'PLANO TREZENTOS', "
               "'N', 'S', 'N', 'N', 'N')",
               {FRegistro});
    TFrmBase2 editor(TTipoMovimento::mvVinculacao, true, 0);
    editor.SetFreeOnExit(false);
    Mostrar(editor);
    // The typed keys go to whichever field has the focus, so a wrong start would make every later
    // step meaningless; hence ASSERT.
    ASSERT_EQ(QApplication::focusWidget(), editor.EdNossoNumero());
    Digitar(QStringLiteral("98765"));
    Tecla(Qt::Key_P, Qt::AltModifier); // back to "CNPJ/CPF" by its accelerator
    ASSERT_EQ(QApplication::focusWidget(), editor.EdCNPJCPF());
    Digitar(QStringLiteral("11222333000181"));
    Tecla(Qt::Key_Return);
    Digitar(QStringLiteral("1234567"));
    Tecla(Qt::Key_Return);
    Digitar(QStringLiteral("3550308"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(editor.EdRazaoSocial()->text(), QStringLiteral("CLINICA REGISTRADA LTDA"));
    ASSERT_EQ(QApplication::focusWidget(), editor.EdProtocolo());
    Digitar(QStringLiteral("1234512345612345678901"));

    Tecla(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(editor.Paginas()->currentWidget(), editor.PaginaVinculos());
    // The focus has to be in the grid itself, because the following keys act on its current row.
    ASSERT_EQ(QApplication::focusWidget(), editor.PaginaVinculos()->Grade());
    // The cursor starts on the first row: Space marks 10, two steps down pass 11 and reach 12, and
    // Space marks that one.
    Tecla(Qt::Key_Space);   // plan 10
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Space);   // plan 12
    EXPECT_EQ(editor.Vinculos().PlanosMarcados(), (QList<int>{10, 12}));
    Tecla(Qt::Key_O, Qt::AltModifier);
    // The rest reads the stored row, so there is no point in going on if the editor is still open.
    ASSERT_TRUE(Fechou(editor));
    EXPECT_TRUE(MVWindows::ShownMessages().isEmpty()) << MVWindows::ShownMessages().value(0).Text.toStdString();

    ASSERT_EQ(Movimentos(), 1);
    EXPECT_EQ(Coluna("TipoMovimento_ID"), QStringLiteral("V"));
    EXPECT_EQ(Coluna("CNPJCPF"), QStringLiteral("11222333000181"));
    EXPECT_EQ(Coluna("CNES"), QStringLiteral("1234567"));
    EXPECT_EQ(Coluna("Municipio_ID"), QStringLiteral("3550308"));
    EXPECT_EQ(Coluna("NossoNumero"), QStringLiteral("98765"));
    EXPECT_EQ(Coluna("Protocolo"), QStringLiteral("1234512345612345678901"));
    // Nobody typed this 7; it comes from matching CNPJ, CNES and municipality with the registered
    // provider.
    EXPECT_EQ(Coluna("Prestador_ID"), QStringLiteral("7"));
    EXPECT_EQ(Planos(Coluna("Movimento_ID").toInt()), (QList<int>{10, 12}));

    // Opened again, the stored linking shows what was typed.
    TFrmBase2 again(TTipoMovimento::mvVinculacao, false, Coluna("Movimento_ID").toInt());
    EXPECT_EQ(again.EdCNPJCPF()->text(), QStringLiteral("11.222.333/0001-81"));
    // The 22 digits are stored without separators and shown in groups of 5, 6, 6, 4 and 1.
    // trimmed() drops blanks at the ends of the field's text.
    EXPECT_EQ(again.EdProtocolo()->text().trimmed(), QStringLiteral("12345.123456.123456.7890-1"));
    EXPECT_EQ(again.Vinculos().PlanosMarcados(), (QList<int>{10, 12}));
}

TEST_F(MovimentoExclusaoVinculacao, MovementDeletedByAnotherProgramIsNotReportedAsStored)
{
    // Written directly with the known id 3, which the editor below opens as an existing movement.
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
               "Municipio_ID) values (3, ?, 'E', '11222333000181', '1234567', 3550308)",
               {FCompetencia});
    TFrmBase2 editor(TTipoMovimento::mvExclusao, false, 3);
    editor.EdCNES()->setText(QStringLiteral("7654321"));

    // lumo-cli, a second process on the same working file, deletes it.
    QProcess cli;
    // The child gets the normal environment plus LUMO_HOME, so that it works in this test's
    // folder.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LUMO_HOME"), FHome.path());
    cli.setProcessEnvironment(ambiente);
    // The command deletes the exclusions (type E) of this competence, and so takes movement 3 away
    // while the editor still has it open.
    cli.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lumo-cli"),
              {QStringLiteral("--db"), Home(QStringLiteral("lumo.rpsd")), QStringLiteral("--competencia"),
               QString::number(FCompetencia), QStringLiteral("excluir-movimento"), QStringLiteral("--tipos"),
               QStringLiteral("E")});
    // Allows up to two minutes. The exit code has a meaning only once the process has finished.
    ASSERT_TRUE(cli.waitForFinished(120000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Confirms that the row was gone before the save; otherwise the refusal below would show
    // nothing.
    ASSERT_EQ(Movimentos(), 0);

    MVWindows::setNextAnswer(QMessageBox::Ok);
    // The save now has no row to change, and that must count as a failure instead of passing
    // silently.
    EXPECT_FALSE(editor.Confirmar());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Atenção"));
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Text, TMVExplicacaoFalha::RegistroExcluido());
    // The editor must not bring the deleted movement back by inserting it again.
    EXPECT_EQ(Movimentos(), 0);
    EXPECT_EQ(editor.EdCNES()->text(), QStringLiteral("7654321")); // what was typed stays
}
