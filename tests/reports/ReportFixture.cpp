#include "ReportFixture.h"

#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"

#include <QProcess>

void ReportFixture::SetUp()
{
    TQBFWAppDBConnector::AddConnection(FDb.Path());
    TMVFWDBConnection::GetInstance().Connect();
    Sql().Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values ('123455', '11222333000181', "
               "'OPERADORA SAUDE & VIDA')");
    Sql().Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values ('654321', '99888777000166', 'OUTRA')");
    Sql().Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote) "
               "values (10, '123455', '202401', 3)");
    Sql().Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote) "
               "values (20, '654321', '202401', 1)");
    TMVApplication &app = TMVApplication::GetInstance();
    app.SetVar(QStringLiteral("Operadora_ID"), QStringLiteral("123455"));
    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QStringLiteral("10"));
}

void ReportFixture::TearDown()
{
    TMVFWDBConnection::GetInstance().Disconnect();
}

void ReportFixture::InserirPlano(int id, const QString &operadora, const QString &tipo, const QString &codigo,
                                 const QString &nome, const QString &inativo)
{
    Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, "
               "Hospitalar, Ambulatorial, Odontologico, Inativo) values (?, ?, ?, ?, ?, 'N', 'S', 'N', 'S', ?)",
               {id, operadora, tipo, codigo, nome, inativo});
}

void ReportFixture::InserirPrestador(int id, const QString &operadora, const QString &cnpjcpf, const QString &razao,
                                     int municipio, const QString &cnes)
{
    Sql().Exec("insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, RazaoSocial) "
               "values (?, ?, ?, ?, ?, ?)",
               {id, operadora, cnpjcpf, cnes, municipio, razao});
}

void ReportFixture::InserirMovimento(int id, int competencia, const QString &tipo, const QString &cnpjcpf,
                                     const QString &razao, int municipio, const QString &cnes)
{
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
               "Municipio_ID, RazaoSocial, NossoNumero, Protocolo) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {id, competencia, tipo, cnpjcpf, cnes, municipio, razao, QStringLiteral("GRU%1").arg(id),
                QStringLiteral("P%1").arg(id)});
}

QString Executar(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(120000)) {
        ADD_FAILURE() << programa.toStdString() << " não terminou: " << processo.errorString().toStdString();
        return QString();
    }
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(processo.exitCode(), 0) << programa.toStdString() << ": "
                                      << processo.readAllStandardError().toStdString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}
