// "Excluir Movimento": deleting the current competence's movements by kind.
#include "MovimentoScreensFixture.h"

#include <movimento/TFrmExcluiMovimento.h>

#include <QListWidget>
#include <QPushButton>

namespace {

// Drives the dialog that deletes the current competence's movements by kind and checks what it
// leaves in the table. SetUp stores one movement of each of the four kinds, so a deletion can be
// judged from the short string of letters that Restantes() returns. The tests work the dialog
// through its check list, its button or the keyboard. Where a message box is expected, its answer
// is queued first with MVWindows::setNextAnswer(), and the box's text is read afterwards from
// MVWindows::ShownMessages().
class ExcluiMovimento : public MovimentoScreensFixture
{
protected:
    void SetUp() override
    {
        MovimentoScreensFixture::SetUp();
        InserirMovimentos();
    }

    // One movement of each kind in the competence, the linking with a plan.
    void InserirMovimentos()
    {
        // Emptied first because a test may call this again for each of its cases: the ids 1 to 4
        // are reused, and survivors of the case before would mix with the new rows.
        Sql().Exec("delete from Movimento");
        const char *tipos[] = {"I", "A", "E", "V"};
        int id = 0;
        for (const char *tipo : tipos) {
            ++id;
            Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
                       "Municipio_ID) values (?, ?, ?, '11222333000181', ?, 3550308)",
                       {id, FCompetencia, QString::fromLatin1(tipo), QStringLiteral("123456") + QString::number(id)});
        }
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (4, 10)");
    }

    // Sorted by kind, so the order of insertion does not matter: the full set gives "A,E,I,V" and
    // an empty table gives an empty string.
    static QString Restantes()
    {
        QStringList tipos;
        for (const QVariantList &row : Sql().Rows("select TipoMovimento_ID from Movimento order by 1"))
            tipos.append(row.at(0).toString());
        return tipos.join(QLatin1Char(','));
    }

    // A changed check state makes the list emit itemChanged, as a user's click would, so no mouse
    // event is needed.
    static void Marcar(QListWidgetItem *item, bool marcado) { item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked); }
};

} // namespace

TEST_F(ExcluiMovimento, OpensWithEveryKindTicked)
{
    TFrmExcluiMovimento dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Excluir Movimento"));
    EXPECT_EQ(dialog.BtnOK()->text(), QStringLiteral("&Excluir"));
    EXPECT_TRUE(dialog.TextHeader().contains(QStringLiteral("excluir todo o Movimento da Competência corrente")));
    QStringList itens;
    for (int row = 0; row < dialog.LstTipos()->count(); ++row) {
        itens.append(dialog.LstTipos()->item(row)->text());
        EXPECT_EQ(dialog.LstTipos()->item(row)->checkState(), Qt::Checked);
    }
    EXPECT_EQ(itens, (QStringList{"(Todos)", "Alteração", "Exclusão", "Inclusão", "Vinculação"}));
}

TEST_F(ExcluiMovimento, TodosFollowsTheKinds)
{
    struct Case
    {
        const char *Name;
        std::function<void(TFrmExcluiMovimento &)> Acao;
        Qt::CheckState Todos;
        const char *Marcados;
    };
    const Case cases[] = {
        {"one kind unticked keeps (Todos)", [](TFrmExcluiMovimento &d) { Marcar(d.ItemTipo("E"), false); },
         Qt::Checked, "A,I,V"},
        {"every kind unticked clears (Todos)",
         [](TFrmExcluiMovimento &d) {
             for (const char *t : {"A", "E", "I", "V"})
                 Marcar(d.ItemTipo(QString::fromLatin1(t)), false);
         },
         Qt::Unchecked, ""},
        {"ticking them all again ticks (Todos)",
         [](TFrmExcluiMovimento &d) {
             for (const char *t : {"A", "E", "I", "V"})
                 Marcar(d.ItemTipo(QString::fromLatin1(t)), false);
             for (const char *t : {"A", "E", "I", "V"})
                 Marcar(d.ItemTipo(QString::fromLatin1(t)), true);
         },
         Qt::Checked, "A,E,I,V"},
        {"(Todos) unticked clears every kind", [](TFrmExcluiMovimento &d) { Marcar(d.ItemTodos(), false); },
         Qt::Unchecked, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new dialog for each case starts again with every kind ticked.
        TFrmExcluiMovimento dialog;
        c.Acao(dialog);
        EXPECT_EQ(dialog.ItemTodos()->checkState(), c.Todos);
        EXPECT_EQ(dialog.TiposMarcados().join(QLatin1Char(',')), QString::fromLatin1(c.Marcados));
    }
}

TEST_F(ExcluiMovimento, DeletesOnlyTheTickedKindsAfterTheQuestion)
{
    struct Case
    {
        const char *Name;
        QStringList Desmarcar;
        int Resposta;
        bool Excluiu;
        const char *Restantes;
    };
    const Case cases[] = {
        {"one kind left out, (Todos) still ticked", {"E"}, QMessageBox::Yes, true, "E"},
        {"the question answered No", {}, QMessageBox::No, false, "A,E,I,V"},
        {"every kind", {}, QMessageBox::Yes, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        InserirMovimentos();
        // Forgets the boxes of the case before, so that the count of one below is this case's own.
        MVWindows::ClearShownMessages();
        TFrmExcluiMovimento dialog;
        // The dialog is a local that is still read after it closes, so closing must not free it.
        dialog.SetFreeOnExit(false);
        dialog.show();
        for (const QString &tipo : c.Desmarcar)
            Marcar(dialog.ItemTipo(tipo), false);
        // Queued before the click, because click() runs the whole question and deletion before it
        // returns.
        MVWindows::setNextAnswer(c.Resposta);
        dialog.BtnOK()->click();
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Atenção"));
        EXPECT_EQ(MVWindows::ShownMessages().at(0).Text,
                  QStringLiteral("Todos os movimentos da competência 2024/01 serão excluídos\r\n\r\nConfirma?"));
        // The window closes with either answer.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.Excluiu ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(Restantes(), QString::fromLatin1(c.Restantes));
    }
}

TEST_F(ExcluiMovimento, NothingTickedIsRefusedAndTheWindowStays)
{
    TFrmExcluiMovimento dialog;
    dialog.SetFreeOnExit(false);
    dialog.show();
    Marcar(dialog.ItemTodos(), false);
    MVWindows::setNextAnswer(QMessageBox::Ok);
    dialog.BtnOK()->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Title, QStringLiteral("Marque uma opção"));
    EXPECT_EQ(MVWindows::ShownMessages().at(0).Text, QStringLiteral("Ao menos uma das opções deve ser marcada."));
    EXPECT_EQ(Restantes(), QStringLiteral("A,E,I,V"));
}

TEST_F(ExcluiMovimento, KeyboardUntickAndDelete)
{
    TFrmExcluiMovimento dialog;
    dialog.SetFreeOnExit(false);
    Mostrar(dialog);
    // The keys below are meant for the list, so it must already hold the focus when the dialog
    // opens.
    ASSERT_EQ(QApplication::focusWidget(), dialog.LstTipos());
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down); // "Exclusão"
    Tecla(Qt::Key_Space);
    EXPECT_EQ(dialog.TiposMarcados(), (QStringList{"A", "I", "V"}));
    MVWindows::setNextAnswer(QMessageBox::Yes);
    // Alt+E is the mnemonic of "&Excluir". The click comes a moment after the key, so the rows are
    // read only once the dialog has closed.
    Tecla(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(Fechou(dialog));
    EXPECT_EQ(Restantes(), QStringLiteral("E"));
    EXPECT_EQ(Sql().Count(QStringLiteral("MovimentoVinculo")), 0); // the linking's plans went with it
}
