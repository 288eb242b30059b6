/*
 * Tests what happens when two users work on the same provider, movement, plan or operator. The
 * table-driven tests follow one path: restore the rows, let the editor read them, run the other
 * user's statements, photograph the result and save. A refused save must raise the expected
 * message and leave the photograph unchanged; an accepted one must store the editor's values. One
 * further test uses a second thread to hold a row locked while the save is under way.
 */
#include "EMVRegistroAlterado.h"
#include "PrestadorMovimentoFixture.h"
#include "TMVExplicacaoFalha.h"
#include "movimento/TGerenciarVinculoMovimento.h"
#include "movimento/TMovimentoCadastro.h"
#include "movimento/TmovimentoDAL.h"
#include "operadora/TEditarOperadora.h"
#include "plano/TPlanoCadastro.h"
#include "plano/TPlanoDAL.h"
#include "prestador/TGerenciarVinculoPrestador.h"
#include "prestador/TPrestadorCadastro.h"
#include "prestador/TPrestadorDAL.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <thread>

// An editor reads a row, another user (the test's own connection, a second
// attachment to the file, as another program would have) saves a change and
// commits, then the editor saves: the other user's change must survive and
// nothing of the editor's save may be stored.
namespace {

// One row of a test table. The message decides which half of the loop runs: empty means that the
// save must succeed, otherwise it must raise exactly this text.
struct TCaso
{
    const char *Nome;
    // The other user's statements, committed before the editor saves.
    QStringList Outro;
    // The message of the refused save; empty when the save goes through.
    QString Mensagem;
};

// Adds two plans, so that an editor can move a provider's or movement's link from one to the
// other. The operator and competence 1 used below come from the base fixture.
class EdicaoSimultanea : public PrestadorMovimentoFixture
{
protected:
    void SetUp() override
    {
        PrestadorMovimentoFixture::SetUp();
        InserirPlano(10, Operadora, "RPS", "100");
        InserirPlano(11, Operadora, "RPS", "200");
    }

    // Runs the statements in the order given, which matters when links are deleted before the row
    // they belong to. Call it after the editor has read its data and before it saves; earlier, the
    // change would be part of what the editor read.
    void RunOther(const TCaso &caso)
    {
        for (const QString &statement : caso.Outro)
            Sql().Exec(statement);
    }

    // Returns all matching rows, so it serves for a record and for its links. A deleted record
    // gives an empty list, and comparing two such lists also shows that a save did not create the
    // row again.
    QList<QVariantList> Linha(const QString &query, int id) const { return Sql().Rows(query, {id}); }
};

// Both texts are filled during static initialisation, before a test runs, so the functions behind
// them must not depend on anything set up by a fixture.
const QString Alterado = TMVExplicacaoFalha::RegistroAlterado();
const QString Excluido = TMVExplicacaoFalha::RegistroExcluido();

TEST_F(EdicaoSimultanea, ProviderSavedOrDeletedMeanwhileIsNotOverwritten)
{
    // A changed link counts as a change of the provider even though its own row is untouched. The
    // last three cases must go through: writing the same values again is no conflict, so the check
    // has to compare values, not notice that an update took place.
    const TCaso casos[] = {
        {"nome alterado", {"update Prestador set RazaoSocial = 'NOME DA OUTRA MESA' where Prestador_ID = 20"}, Alterado},
        {"data alterada", {"update Prestador set DTInicioPrestServico = '2011-03-01' where Prestador_ID = 20"}, Alterado},
        {"data apagada", {"update Prestador set DTContratualizacao = null where Prestador_ID = 20"}, Alterado},
        {"vínculo incluído", {"insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (20, 11)"}, Alterado},
        {"vínculo excluído", {"delete from PrestadorVinculo where Prestador_ID = 20"}, Alterado},
        {"excluído",
         {"delete from PrestadorVinculo where Prestador_ID = 20", "delete from Prestador where Prestador_ID = 20"},
         Excluido},
        {"outro prestador alterado", {"update Prestador set RazaoSocial = 'OUTRO' where Prestador_ID = 21"}, {}},
        {"mesmos valores gravados", {"update Prestador set RazaoSocial = RazaoSocial where Prestador_ID = 20"}, {}},
        {"nada", {}, {}},
    };
    const QString dados = QStringLiteral("select RazaoSocial, DTInicioPrestServico, DTContratualizacao from Prestador "
                                         "where Prestador_ID = ?");
    const QString vinculos = QStringLiteral("select Plano_ID from PrestadorVinculo where Prestador_ID = ? order by 1");
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Every case starts from new rows, because the case before has changed or deleted them.
        // The links go before the providers they point to.
        Sql().Exec("delete from PrestadorVinculo");
        Sql().Exec("delete from Prestador");
        InserirPrestador(20, Operadora, "11222333000181", "1234567", 3550308);
        InserirPrestador(21, Operadora, "11444777000161", "7654321", 3550308);
        // Has no condition and so fills both providers. The contract date must be set here, or the
        // case that clears it would change nothing.
        Sql().Exec("update Prestador set Classificacao_ID = '3', RelacaoOperadora_ID = 'C', DispServico_ID = 'T', "
                   "DTInicioPrestServico = '2010-02-01', DTContratualizacao = '2010-01-15', "
                   "TipoContratualizacao_ID = 'D', UrgenciaEmergencia = 'N'");
        Sql().Exec("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (20, 10)");

        // The editor opens the provider, the user types a name and moves the
        // link from plan 100 to plan 200.
        const TPrestador lido = *TPrestadorDAL().Find(20);
        TGerenciarVinculoPrestador editorVinculos;
        // The links must be loaded before the other user acts; loaded later, the other user's link
        // would pass for the starting state and the conflict would go unseen.
        editorVinculos.CarregarVinculos(20);
        TPrestador editado = lido;
        editado.SetRazaoSocial("NOME DA MESA UM");
        editorVinculos.SetMarcado(10, false);
        editorVinculos.SetMarcado(11, true);

        RunOther(caso);
        // Taken after the other user's change and before the save, so it holds exactly what must
        // survive a refusal.
        const auto outroDados = Linha(dados, 20);
        const auto outroVinculos = Linha(vinculos, 20);

        TPrestadorCadastro cadastro;
        if (caso.Mensagem.isEmpty()) {
            // The alerts are printed when the result is false, which tells a provider refused by
            // validation from a conflict, since that is raised as an exception.
            ASSERT_TRUE(cadastro.Salvar(editado, &lido, editorVinculos))
                << cadastro.Alerts().ToStringMessage().toStdString();
            EXPECT_EQ(Sql().Scalar("select RazaoSocial from Prestador where Prestador_ID = 20").toString(),
                      QStringLiteral("NOME DA MESA UM"));
            // The link to plan 10 was unmarked and the one to plan 11 marked, so just 11 may
            // remain.
            EXPECT_EQ(Linha(vinculos, 20), (QList<QVariantList>{{11}}));
            continue;
        }
        try {
            cadastro.Salvar(editado, &lido, editorVinculos);
            // Records the failure without leaving the test, so the comparisons below still show
            // what the save wrote.
            ADD_FAILURE() << "a save over another user's change went through";
        } catch (const EMVRegistroAlterado &e) {
            EXPECT_EQ(e.message(), caso.Mensagem);
        }
        // Nothing of the editor's: neither the row nor the links.
        EXPECT_EQ(Linha(dados, 20), outroDados);
        EXPECT_EQ(Linha(vinculos, 20), outroVinculos);
        EXPECT_EQ(editado.RazaoSocial(), QStringLiteral("NOME DA MESA UM")); // what the user typed is kept
    }
}

// Another desk holds an unfinished change of the provider (on a thread and
// attachments of its own) while the editor saves: the save waits on the
// locked row; when the other desk commits, the save is refused as changed by
// another user and stores nothing (the locked read then finds no row: not a
// deletion); when it rolls back, the save goes through.
TEST_F(EdicaoSimultanea, SaveWaitsForAnUnfinishedChangeOfTheSameProvider)
{
    // Both endings start from the same locked row; whether the other desk commits decides if the
    // save is refused or stored.
    const struct
    {
        bool Confirma;
        const char *Nome;
    } casos[] = {{true, "a outra mesa confirma"}, {false, "a outra mesa desiste"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Sql().Exec("delete from PrestadorVinculo");
        Sql().Exec("delete from Prestador");
        InserirPrestador(20, Operadora, "11222333000181", "1234567", 3550308);
        Sql().Exec("update Prestador set Classificacao_ID = '3', RelacaoOperadora_ID = 'P', DispServico_ID = 'T', "
                   "DTInicioPrestServico = '2010-02-01', UrgenciaEmergencia = 'N'");
        const TPrestador lido = *TPrestadorDAL().Find(20);
        TGerenciarVinculoPrestador editorVinculos;
        editorVinculos.CarregarVinculos(20);
        // The provider starts without links and both plans get marked, so the link count at the
        // end is 0 after a refusal and 2 after a save.
        editorVinculos.MarcarTodos();
        TPrestador editado = lido;
        editado.SetRazaoSocial("NOME DA MESA UM");

        // The two flags are atomic because both threads use them. The first tells the main thread
        // that the row is held, the second that the save was seen waiting. The error text is a
        // plain string, which is why it is read after the join.
        std::atomic_bool segurando{false};
        std::atomic_bool viuEspera{false};
        QString falhaDaOutraMesa;
        std::thread outraMesa([&] {
            // Runs inside the thread because Qt allows a database connection to be used just in
            // the thread that created it. The two connections need different names, or the second
            // would replace the first.
            const auto conectar = [this](const QString &nome) {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
                db.setDatabaseName(FDb.Path());
                db.setUserName(TTestDatabase::UserName());
                db.setConnectOptions(TTestDatabase::ConnectOptions());
                db.open();
                return db;
            };
            {
                // The block ends the life of the connection and query objects before
                // removeDatabase is called; Qt requires that no copy is still in use by then.
                QSqlDatabase mesa = conectar(QStringLiteral("outra-mesa"));
                QSqlDatabase sentinela = conectar(QStringLiteral("sentinela"));
                QSqlQuery alterar(mesa);
                // The update stays uncommitted, and that keeps the row locked. An error is stored
                // as text for the main thread, since a fatal assertion here would leave the lambda
                // and not the test.
                if (!mesa.transaction()
                    || !alterar.exec(QStringLiteral("update Prestador set RazaoSocial = 'NOME DA OUTRA MESA' "
                                                    "where Prestador_ID = 20")))
                    falhaDaOutraMesa = mesa.lastError().text() + alterar.lastError().text();
                // Set even when the update failed; otherwise the main thread would wait for it
                // without end.
                segurando = true;
                // Until the editor's save waits on the row (or gave up).
                for (int i = 0; i < 200 && !viuEspera; ++i) {
                    // Looks up to 200 times with pauses of 50 ms, about 10 seconds, so the row is
                    // released even if no waiting save shows up. A new query on a connection
                    // without an open transaction gets a new view of the monitoring tables; within
                    // the desk's transaction Firebird would keep showing the first one.
                    QSqlQuery espera(sentinela);
                    // Counts active statements that lock rows. Its own attachment must be left
                    // out, because the text of this query contains the same words and it would
                    // count itself.
                    espera.exec(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                               "MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$SQL_TEXT "
                                               "containing 'WITH LOCK'"));
                    viuEspera = espera.next() && espera.value(0).toInt() > 0;
                    if (!viuEspera)
                        QThread::msleep(50);
                }
                // Either way the transaction ends and the lock is released, which lets the waiting
                // save go on.
                if (caso.Confirma)
                    mesa.commit();
                else
                    mesa.rollback();
                mesa.close();
                sentinela.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("outra-mesa"));
            QSqlDatabase::removeDatabase(QStringLiteral("sentinela"));
        });
        // The save may not start before the row is held; otherwise it could finish first and never
        // meet the unfinished change.
        while (!segurando)
            QThread::msleep(10);

        TPrestadorCadastro cadastro;
        QString erro;
        try {
            cadastro.Salvar(editado, &lido, editorVinculos);
        } catch (const EMVDatabaseError &e) {
            // The error can come from the database itself, so it is compared in the form that
            // TMVExplicacaoFalha::Mensagem gives it. The text stays empty when the save succeeds.
            erro = TMVExplicacaoFalha::Mensagem(e.message());
        }
        // Must come before the first fatal assertion: that one returns from the test, and
        // destroying a thread not yet joined ends the whole program.
        outraMesa.join();
        ASSERT_TRUE(falhaDaOutraMesa.isEmpty()) << falhaDaOutraMesa.toStdString();
        // Shows that the save really waited on the lock. Without it the test could pass just
        // because the two desks happened to run one after the other.
        EXPECT_TRUE(viuEspera.load());
        const QString nome = Sql().Scalar("select RazaoSocial from Prestador where Prestador_ID = 20").toString();
        // After a commit the other desk's name stands and no link was added. After a rollback the
        // editor's name and both links are stored.
        if (caso.Confirma) {
            EXPECT_EQ(erro, Alterado);
            EXPECT_EQ(nome, QStringLiteral("NOME DA OUTRA MESA"));
            EXPECT_EQ(Sql().Count("PrestadorVinculo"), 0);
        } else {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_EQ(nome, QStringLiteral("NOME DA MESA UM"));
            EXPECT_EQ(Sql().Count("PrestadorVinculo"), 2);
        }
    }
}

TEST_F(EdicaoSimultanea, MovementSavedOrDeletedMeanwhileIsNotOverwritten)
{
    // In the second case the other user adds the very link to plan 11 that the editor adds too. It
    // is still refused, because the links are compared with those loaded, not with those wanted.
    const TCaso casos[] = {
        {"alterado", {"update Movimento set RazaoSocial = 'NOME DA OUTRA MESA' where Movimento_ID = 41"}, Alterado},
        {"vínculo incluído", {"insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (41, 11)"}, Alterado},
        {"excluído",
         {"delete from MovimentoVinculo where Movimento_ID = 41", "delete from Movimento where Movimento_ID = 41"},
         Excluido},
        {"nada", {}, {}},
    };
    const QString dados = QStringLiteral("select RazaoSocial from Movimento where Movimento_ID = ?");
    const QString vinculos = QStringLiteral("select Plano_ID from MovimentoVinculo where Movimento_ID = ? order by 1");
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Sql().Exec("delete from MovimentoVinculo");
        Sql().Exec("delete from Movimento");
        // The movement starts with one link, to plan 10, so marking all plans adds exactly the
        // link to plan 11.
        Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
                   "Municipio_ID, RazaoSocial) values (41, 1, 'V', '11222333000181', '1234567', 3550308, 'CLINICA')");
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (41, 10)");

        // The movement comes as an optional value. The assertion guards the dereferences below,
        // and lido stays unedited because Gravar takes its address as the original state.
        const std::optional<Tmovimento> lido = TmovimentoDAL().Find(41);
        ASSERT_TRUE(lido.has_value());
        TGerenciarVinculoMovimento editorVinculos;
        editorVinculos.CarregarVinculos(41);
        Tmovimento editado = *lido;
        editado.SetRazaoSocial("CLINICA DA MESA UM");
        editorVinculos.MarcarTodos();

        RunOther(caso);
        const auto outroDados = Linha(dados, 41);
        const auto outroVinculos = Linha(vinculos, 41);

        TMovimentoCadastro cadastro;
        if (caso.Mensagem.isEmpty()) {
            cadastro.Gravar(editado, &*lido, editorVinculos);
            EXPECT_EQ(Linha(dados, 41), (QList<QVariantList>{{QStringLiteral("CLINICA DA MESA UM")}}));
            // Plan 10 keeps its link and plan 11 gains one; the query sorts by plan, so the order
            // of the list is fixed.
            EXPECT_EQ(Linha(vinculos, 41), (QList<QVariantList>{{10}, {11}}));
            continue;
        }
        try {
            cadastro.Gravar(editado, &*lido, editorVinculos);
            ADD_FAILURE() << "a save over another user's change went through";
        } catch (const EMVRegistroAlterado &e) {
            EXPECT_EQ(e.message(), caso.Mensagem);
        }
        EXPECT_EQ(Linha(dados, 41), outroDados);
        EXPECT_EQ(Linha(vinculos, 41), outroVinculos);
    }
}

TEST_F(EdicaoSimultanea, PlanSavedOrDeletedMeanwhileIsNotOverwritten)
{
    // The segmentation case changes a column the editor does not touch, yet the save is refused:
    // for a plan a change of another field counts as well. A change of plan 11 does not concern
    // the editor of plan 10.
    const TCaso casos[] = {
        {"alterado", {"update Plano set Nome = 'NOME DA OUTRA MESA' where Plano_ID = 10"}, Alterado},
        {"segmentação alterada", {"update Plano set Odontologico = 'S' where Plano_ID = 10"}, Alterado},
        {"excluído", {"delete from Plano where Plano_ID = 10"}, Excluido},
        {"outro plano alterado", {"update Plano set Nome = 'OUTRO' where Plano_ID = 11"}, {}},
    };
    const QString dados = QStringLiteral("select Nome, Odontologico from Plano where Plano_ID = ?");
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Just plan 10 is created again. Plan 11 comes from the setup and is not read back, so a
        // name left there does no harm.
        Sql().Exec("delete from Plano where Plano_ID = 10");
        InserirPlano(10, Operadora, "RPS", "100");

        TPlanoModel lido;
        ASSERT_TRUE(TPlanoDAL().Find(lido, 10));
        TPlanoModel editado = lido;
        editado.SetNome("PLANO DA MESA UM");

        RunOther(caso);
        // Empty in the deletion case, so the last comparison also fails if the refused save brings
        // the plan back.
        const auto outroDados = Linha(dados, 10);

        TPlanoCadastro cadastro;
        if (caso.Mensagem.isEmpty()) {
            cadastro.Salvar(editado, &lido, QString::fromLatin1(Operadora));
            // "N" is the segmentation the new plan started with; a save of the name has to leave
            // it alone.
            EXPECT_EQ(Linha(dados, 10), (QList<QVariantList>{{QStringLiteral("PLANO DA MESA UM"), QStringLiteral("N")}}));
            continue;
        }
        try {
            cadastro.Salvar(editado, &lido, QString::fromLatin1(Operadora));
            ADD_FAILURE() << "a save over another user's change went through";
        } catch (const EMVRegistroAlterado &e) {
            EXPECT_EQ(e.message(), caso.Mensagem);
        }
        EXPECT_EQ(Linha(dados, 10), outroDados);
    }
}

// The operator editor writes the operator's name and CNPJ and three flags
// of the competence: only a change of what it writes stops it.
TEST_F(EdicaoSimultanea, OperatorEditorStopsOnlyForWhatItWrites)
{
    // The editor changes just the inclusion flag, but it writes all three flags, so another user's
    // change of the linking flag stops it. The batch is not among the written values, so changing
    // it must let the save through.
    const TCaso casos[] = {
        {"nome alterado", {"update Operadora set Nome = 'OPERADORA DA OUTRA MESA' where Operadora_ID = '123455'"},
         Alterado},
        {"isenção alterada",
         {"update OperadoraCompetencia set IsencaoOnusVinculacao = 'N' where OperadoraCompetencia_ID = 1"},
         Alterado},
        {"lote alterado", {"update OperadoraCompetencia set Lote = 7 where OperadoraCompetencia_ID = 1"}, {}},
    };
    const QString dados = QStringLiteral("select o.Nome, c.IsencaoOnusInclusao, c.IsencaoOnusVinculacao, c.Lote "
                                         "from Operadora o join OperadoraCompetencia c on c.Operadora_ID = "
                                         "o.Operadora_ID where c.OperadoraCompetencia_ID = ?");
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // The rows are reset by update, not created again, since the operator and its competence
        // come from the base fixture. The batch goes back to 1 because a case sets it to 7. The
        // lower-case "s" is deliberate input for the check that an untouched flag is stored as it
        // was read.
        Sql().Exec("update Operadora set Nome = 'OPERADORA UM' where Operadora_ID = '123455'");
        Sql().Exec("update OperadoraCompetencia set Lote = 1, IsencaoOnusInclusao = 'S', IsencaoOnusVinculacao = 's' "
                   "where OperadoraCompetencia_ID = 1");

        TEditarOperadora edicao;
        // Carregar must come before the other user's change: Salvar takes no arguments, so the
        // object itself has to remember the values it read for the comparison.
        ASSERT_TRUE(edicao.Carregar(QString::fromLatin1(Operadora), 1));
        edicao.Operadora().SetNome("OPERADORA DA MESA UM");
        edicao.Competencia().SetIsencaoOnusInclusao("N");

        RunOther(caso);
        const auto outroDados = Linha(dados, 1);

        if (caso.Mensagem.isEmpty()) {
            edicao.Salvar();
            // Both users' work must be present: the name and inclusion flag of the editor, and
            // batch 7 of the other user. Batch 1 here would mean that the editor had written back
            // a value it read earlier.
            EXPECT_EQ(Linha(dados, 1),
                      (QList<QVariantList>{{QStringLiteral("OPERADORA DA MESA UM"), QStringLiteral("N"),
                                            QStringLiteral("s"), 7}}));
            continue;
        }
        try {
            edicao.Salvar();
            ADD_FAILURE() << "a save over another user's change went through";
        } catch (const EMVRegistroAlterado &e) {
            EXPECT_EQ(e.message(), caso.Mensagem);
        }
        // The query joins operator and competence, so one comparison shows that a refusal left
        // both tables alone, even when just one of them had been changed.
        EXPECT_EQ(Linha(dados, 1), outroDados);
    }
}

} // namespace
