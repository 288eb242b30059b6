/*
 * Checks that a save from this process is refused when another attachment has changed or deleted
 * the same record since it was read. SetUp prepares a working database through lumo-cli runs and
 * only then opens it here on the default connection. The tests read a record, keep that copy
 * beside an edited one, let the other side commit, and pass both copies to the save. The outcome
 * is judged by EMVRegistroAlterado and by fresh queries on the stored rows. Each test runs once
 * against a Firebird server and once against a local file.
 */
#include "ServerFixture.h"

#include "EMVRegistroAlterado.h"
#include "TMVApplication.h"
#include "TMVExplicacaoFalha.h"
#include "TMVFWDBConnection.h"
#include "TMVFWDBServerLogin.h"
#include "TQBFWAppDBConnector.h"
#include "TTestDatabase.h"
#include "plano/TPlanoCadastro.h"
#include "plano/TPlanoDAL.h"
#include "prestador/TGerenciarVinculoPrestador.h"
#include "prestador/TPrestadorCadastro.h"
#include "prestador/TPrestadorDAL.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

// Two desks on one working file: this process is the editor (the data
// classes the editor windows use, on the registry's default connection),
// lumo-cli is the other desk. The same on a server database and on a local
// file two processes share.
namespace {

enum class TLugar { Servidor, ArquivoLocal };

const QString Cnpj1 = QStringLiteral("11222333000181");

// One line of the provider import file. Only the name varies; the fixed CNPJ makes a second import
// hit the same provider instead of adding another.
QString Provider(const QString &name)
{
    return QStringLiteral("P;%1;1234567;3550308;1;%2;C;D;;10/01/2010;15/01/2010;T;S").arg(Cnpj1, name);
}

class EdicaoEntreProcessos : public ::testing::TestWithParam<TLugar>
{
protected:
    void SetUp() override
    {
        if (GetParam() == TLugar::Servidor) {
            // A skip here leaves SetUp at once and the test body does not run, but GoogleTest
            // still calls TearDown, with no connection opened.
            if (!TFirebirdServer::Installed())
                GTEST_SKIP() << "Servidor Firebird não instalado (pacote firebird3.0-server).";
            TFirebirdServer &server = ServerFixture::Server();
            ASSERT_TRUE(server.Started()) << server.Error().toStdString();
            // A random name gives each test its own database on the server.
            FAddress = server.Address(
                server.NewDatabase(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".rpsd")));
            // The password travels by environment variable: once for the lumo-cli runs and once
            // for this process. Both must be set before the first Cli call and before Connect.
            FCli.SetVariable(QString::fromLatin1(TMVFWDBServerLogin::PasswordVariable), server.Password());
            qputenv(TMVFWDBServerLogin::PasswordVariable, server.Password().toUtf8());
        } else {
            FAddress = FCli.FilePath(QStringLiteral("trabalho.rpsd"));
            TTestDatabase::CopyTemplate(TTestDatabase::TTemplate::Working, FAddress);
        }
        // The order matters: the operator must exist before its period, and the id printed by
        // "criar" is what "selecionar" takes. The plan and provider commands that follow name no
        // operator themselves.
        Cli({QStringLiteral("operadora"), QStringLiteral("salvar"), QStringLiteral("--registro-ans"),
             QStringLiteral("123455"), QStringLiteral("--cnpj"), Cnpj1, QStringLiteral("--nome"),
             QStringLiteral("Operadora Teste")});
        const QString competencia =
            Cli({QStringLiteral("competencia"), QStringLiteral("criar"), QStringLiteral("--registro-ans"),
                 QStringLiteral("123455"), QStringLiteral("--competencia"), QStringLiteral("2024/01"),
                 QStringLiteral("--lote"), QStringLiteral("1")});
        Cli({QStringLiteral("competencia"), QStringLiteral("selecionar"), competencia});
        // These two plans are the ones MarcarTodos can mark, hence the 2 links expected after a
        // successful save.
        for (const QString &codigo : {QStringLiteral("100"), QStringLiteral("200")})
            SalvarPlano(codigo, QStringLiteral("PLANO ") + codigo);
        ImportarPrestador(QStringLiteral("CLINICA UM"));

        // This process opens the file as the window does.
        TQBFWAppDBConnector::AddConnection(FAddress);
        TMVFWDBConnection::GetInstance().Connect();
        TMVApplication::GetInstance().SetVar(QStringLiteral("Operadora_ID"), QStringLiteral("123455"));
    }

    void TearDown() override
    {
        // The connection may not be open if SetUp was skipped or stopped early. Closing it matters
        // because the registry outlives the test and the next one points the default connection at
        // another database.
        if (TMVFWDBConnection::GetInstance().IsConnected())
            TMVFWDBConnection::GetInstance().Disconnect();
    }

    // A lumo-cli run that must succeed; its output.
    QString Cli(QStringList arguments)
    {
        arguments.prepend(FAddress);
        // Prepended after the address so that it ends up in front: the run becomes "--db <address>
        // plano salvar ...".
        arguments.prepend(QStringLiteral("--db"));
        const TCliRunner::TResult result = FCli.Run(arguments);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. A failed command is therefore recorded and the test goes on.
        EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        return result.Out.trimmed();
    }

    // Saving a code that already exists renames that plan, which is how a test plays the other
    // desk's change.
    void SalvarPlano(const QString &codigo, const QString &nome)
    {
        Cli({QStringLiteral("plano"), QStringLiteral("salvar"), QStringLiteral("--tipo"), QStringLiteral("RPS"),
             QStringLiteral("--codigo"), codigo, QStringLiteral("--nome"), nome, QStringLiteral("--segmentacao"),
             QStringLiteral("H")});
    }

    // The provider register imported again: the provider's row rewritten.
    void ImportarPrestador(const QString &nome)
    {
        const QString arquivo = FCli.FilePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".csv"));
        QFile file(arquivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Provider(nome).toUtf8());
        // Closed before lumo-cli starts, so that the buffered line is on disk when the other
        // process reads it.
        file.close();
        Cli({QStringLiteral("importar"), QStringLiteral("prestadores"), QStringLiteral("--continuar"), arquivo});
    }

    // A query of its own on this process's connection: it sees every commit.
    static QList<QVariantList> Rows(const QString &sql)
    {
        QSqlQuery query(TMVFWDBConnection::GetInstance().GetConnection());
        query.setForwardOnly(true);
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        QList<QVariantList> rows;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            rows << row;
        }
        return rows;
    }

    // Returns 0 when the provider is not there; callers assert a positive id before they
    // dereference what Find returns.
    static int PrestadorId()
    {
        const auto rows = Rows(QStringLiteral("select Prestador_ID from Prestador where CNPJCPF = '%1'").arg(Cnpj1));
        return rows.isEmpty() ? 0 : rows.first().first().toInt();
    }

    TCliRunner FCli;
    QString FAddress;
};

// Another desk saves the provider after the editor opened it: the editor's
// save is refused with the message, the other desk's values stay, none of
// the editor's links is stored; opened again, the editor saves.
TEST_P(EdicaoEntreProcessos, ProviderSavedByTheOtherDeskIsNotOverwritten)
{
    const int id = PrestadorId();
    ASSERT_GT(id, 0);
    const QString dados = QStringLiteral("select RazaoSocial from Prestador where Prestador_ID = %1").arg(id);
    const QString vinculos = QStringLiteral("select count(*) from PrestadorVinculo where Prestador_ID = %1").arg(id);

    // lido stays as it was read and is handed to Salvar as the state the editor saw; the changes
    // go into the separate copy editado.
    TPrestador lido = *TPrestadorDAL().Find(id);
    TGerenciarVinculoPrestador editor;
    editor.CarregarVinculos(id);
    TPrestador editado = lido;
    editado.SetRazaoSocial(QStringLiteral("CLINICA DA MESA UM"));
    editor.MarcarTodos();

    ImportarPrestador(QStringLiteral("CLINICA DA OUTRA MESA"));
    // Counted after the import, so that whatever the import does to the links is in the baseline
    // and a difference later can only come from the refused save.
    const auto vinculosDoOutro = Rows(vinculos);

    TPrestadorCadastro cadastro;
    try {
        cadastro.Salvar(editado, &lido, editor);
        // Records the failure without leaving the test, so the checks below still show what was
        // stored.
        ADD_FAILURE() << "the save went through over the other desk's change";
    } catch (const EMVRegistroAlterado &e) {
        EXPECT_EQ(e.message(), TMVExplicacaoFalha::RegistroAlterado());
    }
    EXPECT_EQ(Rows(dados), (QList<QVariantList>{{QStringLiteral("CLINICA DA OUTRA MESA")}}));
    EXPECT_EQ(Rows(vinculos), vinculosDoOutro);

    // The save is accepted only against a fresh reading, so the record and its links are both
    // loaded again before the edit is repeated.
    lido = *TPrestadorDAL().Find(id);
    editor.CarregarVinculos(id);
    editado = lido;
    editado.SetRazaoSocial(QStringLiteral("CLINICA DA MESA UM"));
    editor.MarcarTodos();
    ASSERT_TRUE(cadastro.Salvar(editado, &lido, editor)) << cadastro.Alerts().ToStringMessage().toStdString();
    EXPECT_EQ(Rows(dados), (QList<QVariantList>{{QStringLiteral("CLINICA DA MESA UM")}}));
    EXPECT_EQ(Rows(vinculos), (QList<QVariantList>{{2}}));
}

// The other desk deletes the provider (on an attachment of its own) after
// the editor opened it: the save says so and stores nothing, not even links.
TEST_P(EdicaoEntreProcessos, ProviderDeletedByTheOtherDeskIsNotStoredAgain)
{
    const int id = PrestadorId();
    ASSERT_GT(id, 0);
    const TPrestador lido = *TPrestadorDAL().Find(id);
    TGerenciarVinculoPrestador editor;
    editor.CarregarVinculos(id);
    editor.MarcarTodos();
    TPrestador editado = lido;
    editado.SetRazaoSocial(QStringLiteral("CLINICA DA MESA UM"));

    TMVFWDBConnection &registry = TMVFWDBConnection::GetInstance();
    registry.AddConnection(QStringLiteral("outra-mesa"), TQBFWAppDBConnector::Description(FAddress));
    registry.Connect(QStringLiteral("outra-mesa"));
    {
        // Qt requires that no QSqlDatabase or QSqlQuery object still uses a connection when it is
        // removed; this block ends both before the registry drops the connection.
        QSqlDatabase outra = registry.GetConnection(QStringLiteral("outra-mesa"));
        QSqlQuery excluir(outra);
        ASSERT_TRUE(excluir.exec(QStringLiteral("delete from Prestador where Prestador_ID = %1").arg(id)));
    }
    registry.Disconnect(QStringLiteral("outra-mesa"));
    registry.DeleteConnection(QStringLiteral("outra-mesa"));

    TPrestadorCadastro cadastro;
    try {
        cadastro.Salvar(editado, &lido, editor);
        ADD_FAILURE() << "the save went through over the other desk's deletion";
    } catch (const EMVRegistroAlterado &e) {
        EXPECT_EQ(e.message(), TMVExplicacaoFalha::RegistroExcluido());
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Prestador")), (QList<QVariantList>{{0}}));
    // Zero links means two things here: none were left behind by the deletion, and the refused
    // save did not write the ones marked in the editor.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PrestadorVinculo")), (QList<QVariantList>{{0}}));
}

// lumo-cli's "plano salvar" on the other desk, the plan editor here.
TEST_P(EdicaoEntreProcessos, PlanSavedByTheOtherDeskIsNotOverwritten)
{
    TPlanoModel lido;
    // Looks the id up by plan code, since the database assigns it; the nested first calls rely on
    // SetUp having stored plan 100.
    ASSERT_TRUE(TPlanoDAL().Find(lido, Rows(QStringLiteral("select Plano_ID from Plano where CodigoPlano = '100'"))
                                           .first()
                                           .first()));
    TPlanoModel editado = lido;
    editado.SetNome(QStringLiteral("PLANO DA MESA UM"));

    SalvarPlano(QStringLiteral("100"), QStringLiteral("PLANO DA OUTRA MESA"));

    TPlanoCadastro cadastro;
    EXPECT_THROW(cadastro.Salvar(editado, &lido, QStringLiteral("123455")), EMVRegistroAlterado);
    EXPECT_EQ(Rows(QStringLiteral("select Nome from Plano where CodigoPlano = '100'")),
              (QList<QVariantList>{{QStringLiteral("PLANO DA OUTRA MESA")}}));
}

INSTANTIATE_TEST_SUITE_P(Lugares, EdicaoEntreProcessos, ::testing::Values(TLugar::Servidor, TLugar::ArquivoLocal),
                         [](const ::testing::TestParamInfo<TLugar> &info) {
                             // The returned text becomes the last part of the test name, as in
                             // Lugares/EdicaoEntreProcessos.PlanSavedByTheOtherDeskIsNotOverwritten/Servidor.
                             // GoogleTest accepts only letters, digits and underscores there, and
                             // each value needs its own name.
                             return info.param == TLugar::Servidor ? std::string("Servidor")
                                                                   : std::string("ArquivoLocal");
                         });

} // namespace
