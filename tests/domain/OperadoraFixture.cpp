/*
 * Prepares and clears the working file that the domain tests share. SetUp registers the new file
 * and connects the application's shared connection to it, then creates the secret store; TearDown
 * disconnects again. The insert helpers go through the test's own connection, without the domain
 * rules, and fill the columns the tests do not vary with fixed values.
 */
#include "OperadoraFixture.h"

#include "TMVAlertList.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"
#include "security/TMVSecretStore.h"

void OperadoraFixture::SetUp()
{
    // The file has to be registered before Connect, which opens the connection through that
    // registration.
    TQBFWAppDBConnector::AddConnection(FDb.Path());
    TMVFWDBConnection::GetInstance().Connect();
    FStore = std::make_unique<TMVSecretStore>(FAppFolder.path());
}

void OperadoraFixture::TearDown()
{
    // The connection is a singleton that outlives the test, so it must let go of this file before
    // the next test registers its own.
    TMVFWDBConnection::GetInstance().Disconnect();
}

// Valid only after SetUp: before that FStore is null.
const TMVSecretStore &OperadoraFixture::Store() const
{
    return *FStore;
}

// Every operator gets the same CNPJ, so tests tell operators apart by their id.
void OperadoraFixture::InserirOperadora(const QString &id, const QString &nome)
{
    Sql().Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, '11222333000181', ?)",
        { id, nome });
}

void OperadoraFixture::InserirCompetencia(
    int id, const QString &operadora, const QString &competencia, int lote)
{
    Sql().Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, "
               "Competencia, Lote, "
               "IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao) values (?, ?, ?, "
               "?, 'N', 'N', 'N')",
        { id, operadora, competencia, lote });
}

void OperadoraFixture::InserirPlano(
    int id, const QString &operadora, const QString &tipo, const QString &codigo)
{
    // The plan counts as hospital cover and nothing else, and its name derives from the code: code
    // 3 gives PLANO 3.
    Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, "
               "SemBeneficiario, "
               "Hospitalar, Ambulatorial, Odontologico, Inativo) values (?, ?, ?, ?, ?, 'N', 'S', "
               "'N', 'N', 'N')",
        { id, operadora, tipo, codigo, QStringLiteral("PLANO ") + codigo });
}

void OperadoraFixture::InserirPrestador(int id, const QString &operadora)
{
    Sql().Exec("insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, "
               "RazaoSocial) "
               "values (?, ?, '11222333000181', '1234567', 0, 'PRESTADOR DE TESTE')",
        { id, operadora });
}

void OperadoraFixture::InserirMovimento(int id, int competencia, int prestador)
{
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, "
               "Prestador_ID, "
               "Municipio_ID, CNPJCPF, RazaoSocial) values (?, ?, 'I', ?, 0, '11222333000181', "
               "'PRESTADOR DE TESTE')",
        { id, competencia, prestador });
}

QStringList OperadoraFixture::Textos(const TMVAlertList &alerts)
{
    QStringList textos;
    for (const auto &alert : alerts.GetAlertList())
        textos.append(alert.Text);
    return textos;
}
