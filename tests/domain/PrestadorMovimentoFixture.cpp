/*
 * Prepares the database and application state that the provider and movement tests start from.
 * SetUp connects the domain classes to the test's database file, inserts two operators and two
 * competences, and then sets the application variables that name the current operator and
 * competence. The insert helpers add plans and providers through the test's own connection, and
 * TearDown closes the domain connection.
 */
#include "PrestadorMovimentoFixture.h"

#include "TMVAlertList.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"

void PrestadorMovimentoFixture::SetUp()
{
    // The path has to be registered before Connect, which takes no argument and so depends on it.
    TQBFWAppDBConnector::AddConnection(FDb.Path());
    TMVFWDBConnection::GetInstance().Connect();

    TTestSql sql = Sql();
    sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, '11222333000181', 'OPERADORA UM')",
             {Operadora});
    // Both operators carry the same CNPJ, so only Operadora_ID distinguishes them.
    sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, '11222333000181', 'OPERADORA DOIS')",
             {OutraOperadora});
    sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote, "
             "IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao) values (1, ?, '202401', 1, 'S', 'n', 's')",
             {Operadora});
    sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote) "
             "values (2, ?, '202402', 1)",
             {Operadora});

    // The application object is shared by the whole process, so its variables outlast a test; each
    // SetUp writes these four again.
    TMVApplication &app = TMVApplication::GetInstance();
    app.SetVar(QStringLiteral("Operadora_ID"), QString::fromLatin1(Operadora));
    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QStringLiteral("1"));
    app.SetVar(QStringLiteral("Competencia"), QStringLiteral("202401"));
    app.SetVar(QStringLiteral("nome_operadora"), QStringLiteral("OPERADORA UM"));
}

void PrestadorMovimentoFixture::TearDown()
{
    // Runs before the fixture's members are destroyed, so the domain connection is closed while
    // FDb still exists.
    TMVFWDBConnection::GetInstance().Disconnect();
}

void PrestadorMovimentoFixture::InserirPlano(int id, const QString &operadora, const QString &tipo,
                                             const QString &codigo)
{
    Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, "
               "Hospitalar, Ambulatorial, Odontologico, Inativo) values (?, ?, ?, ?, ?, 'N', 'S', 'N', 'N', 'N')",
               {id, operadora, tipo, codigo, QStringLiteral("PLANO ") + codigo});
}

void PrestadorMovimentoFixture::InserirPrestador(int id, const QString &operadora, const QString &cnpjcpf,
                                                 const QString &cnes, int municipio)
{
    // Columns not named here are left to the table, and the fixed name is what derived tests
    // expect of a provider that was not altered.
    Sql().Exec("insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, RazaoSocial) "
               "values (?, ?, ?, ?, ?, 'PRESTADOR DE TESTE')",
               {id, operadora, cnpjcpf, cnes, municipio});
}

QStringList PrestadorMovimentoFixture::Textos(const TMVAlertList &alerts)
{
    QStringList textos;
    for (const auto &alert : alerts.GetAlertList())
        textos.append(alert.Text);
    return textos;
}
