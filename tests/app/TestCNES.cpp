// The CNES register list and entry on a real register file.
#include "TestFecharModal.h"
#include "TestLumoHome.h"

#include <base/TMVEditData.h>
#include <base/TMVEditDigitos.h>
#include <base/TMVEditMunicipio.h>
#include <cnes/TCNESConnection.h>
#include <cnes/TFrmCNESMostrar.h>
#include <cnes/TFrmCNESView.h>
#include <lista/TMVListaModel.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QTableView>
#include <QTest>

namespace {

// Gives each test an open register connection on top of the home and database set up by the base
// class. The order matters: base, database, connection, and the reverse on the way down.
class CNES : public TestLumoHome
{
protected:
    void SetUp() override
    {
        TestLumoHome::SetUp();
        WithDatabase();
        const TQBFWOutcome conexao = TCNESConnection::ConectarCNES();
        ASSERT_TRUE(conexao.Ok) << conexao.Message.toStdString();
    }

    void TearDown() override
    {
        // Windows waiting for deletion go first, while the connection they may still use is open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TCNESConnection::Desconectar();
        TestLumoHome::TearDown();
    }

    // A failed assertion here leaves only this helper. The test is marked as failed but carries on
    // with its next line.
    static void Exec(const QString &sql)
    {
        QSqlQuery query(TCNESConnection::Database());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << query.lastError().text().toStdString();
    }

    // Returns the first column of the first row, trimmed. A failed query, no row and a null value
    // all give an empty string, so a misspelt column looks like a missing entry.
    static QString ValorCNES(const QString &sql)
    {
        QSqlQuery query(TCNESConnection::Database());
        if (!query.exec(sql) || !query.next())
            return QString();
        return query.value(0).toString().trimmed();
    }

    // A null manual is written as SQL null, while any other value is put in quotes, so QString()
    // stands for an entry without the mark. The texts go into the statement as they are and must
    // not contain a single quote.
    static void Entrada(const QString &cnes, const QString &nome, const QString &manual)
    {
        Exec(QStringLiteral("insert into CNES (CNES, RazaoSocial, NomeFantasia, CNPJ, Municipio_ID, UF, DtInclusao, "
                            "Urgencia24H, Inclusao_Manual) values ('%1', '%2', 'FANTASIA', '11222333000181', 3550308, "
                            "'SP', '2020-01-02', 'N', %3)")
                 .arg(cnes, nome, manual.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + manual + QLatin1Char('\'')));
    }

    // The lists are locals of the tests, so they must not free themselves. Processing events lets
    // the work posted by show run before the first check.
    static void Mostrar(TFrmCNESView &lista)
    {
        lista.SetFreeOnExit(false);
        lista.show();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(CNES, ListStaysEmptyUntilLoadDataThenReadsInTheBackground)
{
    // BETA goes in before ALFA, yet ALFA is expected in row 0, so the check on the rows also
    // covers the sorting.
    Entrada(QStringLiteral("0000002"), QStringLiteral("BETA"), QStringLiteral("N"));
    Entrada(QStringLiteral("0000001"), QStringLiteral("ALFA"), QStringLiteral("S"));
    Exec(QStringLiteral("insert into VERSAO (DtUltimaAtualizacao) values ('2024-03-15')"));
    TFrmCNESView lista;
    Mostrar(lista);
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("CNES - DATASUS"));
    EXPECT_EQ(lista.Model()->rowCount(), 0);
    const QLabel *vazio = lista.Grade()->viewport()->findChild<QLabel *>(QStringLiteral("lblVazio"));
    ASSERT_NE(vazio, nullptr);
    EXPECT_TRUE(vazio->isVisibleTo(&lista));
    EXPECT_EQ(vazio->text(), TFrmCNESView::TextoVazio());
    // The label turns the stored 2024-03-15 into day, month and year, and is filled before any
    // rows are loaded.
    EXPECT_EQ(lista.LblAtualizacao()->text(), QStringLiteral("Data da última atualização: 15/03/2024"));
    EXPECT_FALSE(lista.Acao(TMVFrmLista::acEditar)->isEnabled());
    EXPECT_TRUE(lista.Acao(TMVFrmLista::acNovo)->isEnabled());

    lista.BtnCarregarDados()->click();
    EXPECT_TRUE(lista.Model()->Carregando()); // the click returned before the rows arrived
    // The rows come from a background load, so the model may be read only after this wait.
    lista.AguardarCarga();
    ASSERT_EQ(lista.Model()->rowCount(), 2);
    EXPECT_FALSE(vazio->isVisibleTo(&lista));
    EXPECT_EQ(lista.Model()->data(lista.Model()->index(0, 2)).toString(), QStringLiteral("ALFA"));
    // The stored digits 11222333000181 are shown with the mask, while the table keeps them bare.
    EXPECT_EQ(lista.Model()->data(lista.Model()->index(0, 0)).toString(), QStringLiteral("11.222.333/0001-81"));
    // ALFA was stored with "S", which the model gives as a check state and not as text.
    EXPECT_EQ(lista.Model()->data(lista.Model()->index(0, 6), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(lista.LblPosicao()->text(), QStringLiteral("1 de 2"));
    EXPECT_TRUE(lista.Acao(TMVFrmLista::acEditar)->isEnabled());
}

TEST_F(CNES, OnlyEntriesTypedByHandCanBeDeleted)
{
    Entrada(QStringLiteral("0000001"), QStringLiteral("MANUAL"), QStringLiteral("S"));
    Entrada(QStringLiteral("0000002"), QStringLiteral("IMPORTADO"), QStringLiteral("N"));
    Entrada(QStringLiteral("0000003"), QStringLiteral("SEM MARCA"), QString());
    TFrmCNESView lista;
    Mostrar(lista);
    lista.CarregarDados();
    lista.AguardarCarga();
    struct Case
    {
        const char *Codigo;
        bool Excluido;
    };
    // The two refused entries come first and the deletable one last, so the three rows end as two.
    // A null mark counts as not typed by hand, just like "N".
    for (const Case &c : {Case{"0000002", false}, Case{"0000003", false}, Case{"0000001", true}}) {
        SCOPED_TRACE(c.Codigo);
        MVWindows::ClearShownMessages();
        // The row is looked up by key on each pass, because positions may change when the list is
        // loaded again.
        lista.SelecionarLinha(lista.Model()->LinhaDaChave(QString::fromLatin1(c.Codigo)));
        // Yes confirms the question about deleting, and Ok dismisses the warning. Exactly one
        // message is expected either way, so the queue ends each pass empty.
        MVWindows::setNextAnswer(c.Excluido ? QMessageBox::Yes : QMessageBox::Ok);
        lista.Acao(TMVFrmLista::acExcluir)->trigger();
        lista.AguardarCarga();
        ASSERT_EQ(MVWindows::ShownMessages().size(), 1);
        const TMVShownMessage &m = MVWindows::ShownMessages().at(0);
        if (c.Excluido) {
            EXPECT_EQ(m.Title, QStringLiteral("Excluir"));
            EXPECT_EQ(m.Text, QStringLiteral("Deseja excluir o cadastro da cnes: \r\nCNES: 0000001\r\nRazão Social: "
                                             "MANUAL\r\nCNPJ/CPF: 11.222.333/0001-81"));
        } else {
            EXPECT_EQ(m.Title, QStringLiteral("Atenção"));
            EXPECT_EQ(m.Icon, QMessageBox::Warning);
            EXPECT_EQ(m.Text,
                      QStringLiteral("Esse registro não pode ser excluído, pois ele foi incluso automaticamente"));
        }
        // The table itself is asked, so a row that vanished only from the list would not pass as
        // deleted.
        EXPECT_EQ(ValorCNES(QStringLiteral("select count(*) from CNES where CNES = '") + QString::fromLatin1(c.Codigo)
                            + QLatin1Char('\'')),
                  c.Excluido ? QStringLiteral("0") : QStringLiteral("1"));
    }
    EXPECT_EQ(lista.Model()->rowCount(), 2);
}

TEST_F(CNES, EntryListsEveryMissingFieldAndTheNextOKStartsAfresh)
{
    Entrada(QStringLiteral("1234567"), QStringLiteral("JA EXISTE"), QStringLiteral("S"));
    // An empty key opens the dialog for a new entry and not for an existing one.
    TFrmCNESMostrar entrada{QString()};
    entrada.EdCNES()->SetValor(QStringLiteral("1234567"));
    MVWindows::setNextAnswer(QMessageBox::Ok);
    // The code already exists and four fields are blank, so one message carries five lines in the
    // order of the checks. The blank CNPJ is not among them.
    EXPECT_FALSE(entrada.Confirmar());
    EXPECT_EQ(MVWindows::ShownMessages().value(0).Text,
              QStringLiteral("CNES já cadastrada\r\nNão foi informado a Razão Social.\r\nNão foi informado o nome "
                             "fantasia.\r\nNão foi informado o Município.\r\nNão foi informado a data de inclusão."));
    EXPECT_EQ(MVWindows::ShownMessages().value(0).Title, QStringLiteral("Atenção"));

    entrada.EdCNES()->SetValor(QStringLiteral("7654321"));
    entrada.EdNomeFantasia()->setText(QStringLiteral("FANTASIA"));
    entrada.EdMunicipio()->SetCodigo(3304557);
    entrada.EdDtInclusao()->SetData(QDate(2024, 1, 31));
    // Clearing the list makes index 0 the message of the next attempt. That attempt must not
    // repeat lines from the first.
    MVWindows::ClearShownMessages();
    MVWindows::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(entrada.Confirmar()); // only the name is missing now
    EXPECT_EQ(MVWindows::ShownMessages().value(0).Text, QStringLiteral("Não foi informado a Razão Social."));

    entrada.EdRazaoSocial()->setText(QStringLiteral("HOSPITAL NOVO"));
    MVWindows::ClearShownMessages();
    EXPECT_TRUE(entrada.Confirmar());
    EXPECT_TRUE(MVWindows::ShownMessages().isEmpty());
    // The test never sets the state: RJ follows from municipality 3304557. Then come S for an
    // entry typed by hand and N for the box left unticked, giving "RJSN".
    EXPECT_EQ(ValorCNES(QStringLiteral("select UF || Inclusao_Manual || Urgencia24H from CNES where CNES = '7654321'")),
              QStringLiteral("RJSN"));
}

TEST_F(CNES, AnEntryTypedWithTheKeyboardOnlyIsStoredAndListed)
{
    TFrmCNESView lista;
    Mostrar(lista);
    lista.CarregarDados();
    lista.AguardarCarga();
    // The handler is registered before the action is triggered, since triggering opens the modal
    // dialog and returns only after it closes.
    WhenModal<TFrmCNESMostrar>([](TFrmCNESMostrar *entrada) {
        // The focus is looked up at each call, so the typing follows wherever Return has moved it.
        // A change in the field order would send texts to the wrong fields.
        auto digitar = [](const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); };
        auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
        const TFecharModal fechar(entrada);
        ASSERT_TRUE(fechar.Ativa());
        ASSERT_EQ(entrada->focusWidget(), entrada->EdCNES()); // where the dialog starts
        entrada->EdCNES()->setFocus();
        digitar(QStringLiteral("2345678"));
        enter();
        digitar(QStringLiteral("CLINICA TECLADO LTDA"));
        enter();
        digitar(QStringLiteral("CLINICA TECLADO"));
        enter();
        digitar(QStringLiteral("11222333000181"));
        enter();
        // The municipality editor is made of several widgets, and the focus has to land on its
        // code field for the digits to count.
        ASSERT_EQ(QApplication::focusWidget(), entrada->EdMunicipio()->EdCodigo());
        digitar(QStringLiteral("3550308"));
        enter();
        // Home puts the cursor at the start of the date mask. The digits 05062024 then fill day,
        // month and year, stored as 2024-06-05.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        digitar(QStringLiteral("05062024"));
        enter();
        // Space ticks the box that has the focus, which gives the first S of the final "SS". The
        // second marks the entry as typed by hand.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    });
    lista.Acao(TMVFrmLista::acNovo)->trigger();
    // Storing the entry starts another background load, and the current key is checked only after
    // it has finished.
    lista.AguardarCarga();
    EXPECT_EQ(ValorCNES(QStringLiteral("select RazaoSocial || '|' || NomeFantasia || '|' || CNPJ || '|' || Municipio_ID "
                                       "|| '|' || UF || '|' || DtInclusao || '|' || Urgencia24H || Inclusao_Manual "
                                       "from CNES where CNES = '2345678'")),
              QStringLiteral("CLINICA TECLADO LTDA|CLINICA TECLADO|11222333000181|3550308|SP|2024-06-05|SS"));
    // After the reload the list stands on the new entry, so the user does not have to search for
    // it.
    EXPECT_EQ(lista.ChaveAtual().toString(), QStringLiteral("2345678"));
}
