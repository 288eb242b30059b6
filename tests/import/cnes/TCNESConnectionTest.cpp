/*
 * Checks how the shared CNES connection is opened, repointed and refused, and then the one-call
 * update and query operations. The connection is reached through static methods and outlives a
 * single test, so both fixtures disconnect in their destructors. The connection tests look at the
 * outcome's title and message as well as the state left on disk. The service tests work on the
 * database path of CNESFixture and use its helpers to see what was really stored.
 */
#include "cnes/TCNESConnection.h"
#include "CNESFixture.h"
#include "EMVException.h"
#include "cnes/TCNESServico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace
{

class TCNESConnectionTest : public ::testing::Test
{
protected:
    // The destructor body runs before the members are destroyed, so the database file is released
    // before its temporary folder is removed.
    ~TCNESConnectionTest() override { TCNESConnection::Desconectar(); }
    QTemporaryDir FPasta;
};

TEST_F(TCNESConnectionTest, ArquivoAusenteEhCriadoDoModeloEConectado)
{
    const QString path = FPasta.filePath(QString::fromLatin1(TCNESConnection::FileName));
    // Makes sure that the file found later was made by the connection call and was not there
    // before.
    ASSERT_FALSE(QFileInfo::exists(path));
    const TQBFWOutcome resultado = TCNESConnection::ConectarCNES(path);
    ASSERT_TRUE(resultado.Ok) << resultado.Message.toStdString();
    EXPECT_TRUE(TCNESConnection::IsConnected());
    // The connection holds an absolute path, so the expected one is made absolute too.
    EXPECT_EQ(TCNESConnection::Database().databaseName(), QFileInfo(path).absoluteFilePath());
    QSqlQuery query(TCNESConnection::Database());
    ASSERT_TRUE(query.exec(QStringLiteral("select count(*) from CNES")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 0);
    // The register's schema record is written on the first connection.
    ASSERT_TRUE(query.exec(QStringLiteral("select APPKEY, VERSION from DBINFO")));
    ASSERT_TRUE(query.next());
    // Trimmed so that blank padding in the stored key does not affect the comparison.
    EXPECT_EQ(query.value(0).toString().trimmed(), QStringLiteral("CNES"));
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("1.6.9.1"));
    // Ends the open result before the folder is inspected.
    query.finish();
    // Nothing of the temporary copy is left behind.
    EXPECT_EQ(QDir(FPasta.path()).entryList(QDir::Files),
        QStringList { QString::fromLatin1(TCNESConnection::FileName) });
}

TEST_F(TCNESConnectionTest, ArquivoExistenteNaoEhSubstituidoEAConexaoEhReapontada)
{
    // The row inserted here is the evidence: had the file been replaced by an empty register, the
    // select below would find nothing.
    TTestDatabase primeiro(TTestDatabase::TTemplate::Cnes);
    TTestSql(primeiro.Database())
        .Exec(QStringLiteral("insert into CNES (CNES, RAZAOSOCIAL) values (?, ?)"),
            { QStringLiteral("1234567"), QStringLiteral("Existente") });
    ASSERT_TRUE(TCNESConnection::ConectarCNES(primeiro.Path()).Ok);
    QSqlQuery query(TCNESConnection::Database());
    ASSERT_TRUE(query.exec(QStringLiteral("select RAZAOSOCIAL from CNES")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("Existente"));
    // The query is released before the connection it runs on is pointed at another file.
    query.finish();

    // This file does not exist yet, so the second call has to create a register and leave the
    // first one in the same step.
    const QString outro = FPasta.filePath(QStringLiteral("outro.fdb"));
    ASSERT_TRUE(TCNESConnection::ConectarCNES(outro).Ok);
    EXPECT_EQ(TCNESConnection::Database().databaseName(), QFileInfo(outro).absoluteFilePath());
}

TEST_F(TCNESConnectionTest, ArquivoQueNaoPodeSerCriadoDizQueOBancoNaoFoiEncontrado)
{
    // The folder named is an ordinary file: nobody, root included, can
    // create the register there.
    const QString comum = FPasta.filePath(QStringLiteral("arquivo-comum"));
    QFile arquivo(comum);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // The path runs through the ordinary file as if it were a folder. The title checked below sets
    // this failure apart from that of a file which exists but cannot be opened.
    const TQBFWOutcome resultado
        = TCNESConnection::ConectarCNES(QDir(comum).filePath(QStringLiteral("MERIDOV-CNES.FDB")));
    EXPECT_FALSE(resultado.Ok);
    EXPECT_FALSE(TCNESConnection::IsConnected());
    EXPECT_EQ(resultado.Title, QStringLiteral("Banco de dados não encontrado"));
    EXPECT_TRUE(resultado.Message.startsWith(
        QStringLiteral("O Banco de dados da CNES não foi encontrado.")))
        << resultado.Message.toStdString();
}

TEST_F(TCNESConnectionTest, ArquivoQueNaoEhBancoDeDadosNaoConecta)
{
    const QString path = FPasta.filePath(QStringLiteral("MERIDOV-CNES.FDB"));
    QFile arquivo(path);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // The file exists, so it must not be created from the template, and its 8192 equal bytes are
    // no database, so opening it has to fail.
    arquivo.write(QByteArray(8192, 'x'));
    arquivo.close();
    const TQBFWOutcome resultado = TCNESConnection::ConectarCNES(path);
    EXPECT_FALSE(resultado.Ok);
    EXPECT_FALSE(TCNESConnection::IsConnected());
    EXPECT_EQ(resultado.Title, QStringLiteral("Atenção"));
    // The message must carry the absolute path, which tells the user which file was refused.
    EXPECT_TRUE(
        resultado.Message.startsWith(QStringLiteral("Não foi possível conectar o Banco de Dados \"")
            + QFileInfo(path).absoluteFilePath() + QStringLiteral("\r\n")))
        << resultado.Message.toStdString();
    // The file the user had is left as it was.
    EXPECT_EQ(QFileInfo(path).size(), 8192);
}

// ---- the one-call operations of the command line ---------------------------

class TCNESServicoTest : public CNESFixture
{
protected:
    // Runs before the members of CNESFixture are destroyed, so the shared connection lets go of
    // the test database before FBanco does away with it.
    ~TCNESServicoTest() override { TCNESConnection::Desconectar(); }
};

TEST_F(TCNESServicoTest, AtualizarComSubstituirEForcarEConsultar)
{
    CadastroExistente();
    GravarVersao(QDate(2017, 3, 1));
    // The first line is new to the register; the second has the code of a row typed in by hand,
    // which makes it the one conflict counted below.
    const QString arquivo = Arquivo(
        { Linha(1), QStringLiteral("7000001;Do Arquivo;F;11222333000181;3550308;SP;;x") });

    // With a version of 1 March 2017 on record the unforced call is turned down. The same file
    // goes through below when forced, so the refusal does not come from its contents.
    const TCNESResultadoAtualizacao recusada
        = TCNESServico::Atualizar(FBanco.Path(), arquivo, TCNESDecisaoConflito::Substituir, false);
    EXPECT_FALSE(recusada.Sucesso);
    EXPECT_EQ(
        recusada.Mensagem, QStringLiteral("Não existe nenhuma atualização disponível no momento."));

    const TCNESResultadoAtualizacao forcada
        = TCNESServico::Atualizar(FBanco.Path(), arquivo, TCNESDecisaoConflito::Substituir, true);
    ASSERT_TRUE(forcada.Sucesso) << forcada.Mensagem.toStdString();
    EXPECT_EQ(forcada.Mensagem, QStringLiteral("Atualização concluída com sucesso"));
    // Both lines are written, the conflicting one included, because the decision is to replace;
    // only 7000001 counts as a conflict.
    EXPECT_EQ(forcada.RegistrosGravados, 2);
    EXPECT_EQ(forcada.Conflitos, 1);
    EXPECT_EQ(forcada.Decisao, TCNESDecisaoConflito::Substituir);

    // The blanks around the code show that the query trims it before searching.
    const std::optional<TCNES> achado
        = TCNESServico::Consultar(FBanco.Path(), QStringLiteral(" 7000001 "));
    ASSERT_TRUE(achado.has_value());
    EXPECT_EQ(achado->RazaoSocial(), QStringLiteral("Do Arquivo"));
    // The row was marked S when typed in; once replaced by the file it counts as imported. The S
    // for urgency further down comes from the x in the last field.
    EXPECT_EQ(achado->Inclusao_Manual(), QStringLiteral("N"));
    EXPECT_EQ(achado->Municipio_ID(), 3550308);
    EXPECT_EQ(achado->Urgencia24H(), QStringLiteral("S"));
    EXPECT_FALSE(TCNESServico::Consultar(FBanco.Path(), QStringLiteral("9999999")).has_value());
}

TEST_F(TCNESServicoTest, AtualizarComLinhasRuinsDevolveOsErrosSemLancar)
{
    // The second line has two fields where eight are needed. That one error also holds back the
    // good first line, so nothing is written, and lines are counted from 1.
    const TCNESResultadoAtualizacao resultado = TCNESServico::Atualizar(FBanco.Path(),
        Arquivo({ Linha(1), QStringLiteral("x;y") }), TCNESDecisaoConflito::Manter, false);
    EXPECT_FALSE(resultado.Sucesso);
    EXPECT_EQ(resultado.QuantidadeErros, 1);
    ASSERT_EQ(resultado.Erros.size(), 1);
    EXPECT_EQ(resultado.Erros.first().NumeroLinha, 2);
    EXPECT_EQ(resultado.RegistrosGravados, 0);
    EXPECT_EQ(Quantidade(), 0);
}

TEST_F(TCNESServicoTest, FalhaDoBancoVoltaNaMensagem)
{
    // Makes the database itself refuse code 1000002, the second of three well-formed lines. The
    // first can be written before the failure, so a final count of zero shows that the import is
    // undone as a whole.
    FSql.Exec(QStringLiteral("alter table CNES add constraint CK_TESTE_CNES check (CNES <> '%1')")
                  .arg(Codigo(2)));
    const TCNESResultadoAtualizacao resultado = TCNESServico::Atualizar(
        FBanco.Path(), ArquivoDeLinhas(3), TCNESDecisaoConflito::Manter, false);
    EXPECT_FALSE(resultado.Sucesso);
    EXPECT_TRUE(
        resultado.Mensagem.startsWith(QStringLiteral("Ocorreu um erro ao importar a CNES.")));
    EXPECT_EQ(Quantidade(), 0);
}

} // namespace
