/*
 * Prepares the database state the import tests start from and gives them helpers to write input
 * files, insert rows and build CSV lines. SetUp connects, inserts two operators, a period and
 * three plans, and puts the first operator and the period in the application variables; TearDown
 * disconnects. Conteudo reads the tables back so that a test can compare them before and after an
 * import.
 */
#include "TImportaCadastroFixture.h"

#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"

#include <QFile>
#include <QStringConverter>

void TImportaCadastroFixture::SetUp()
{
    TQBFWAppDBConnector::AddConnection(FDb.Path());
    TMVFWDBConnection::GetInstance().Connect();

    TTestSql sql = Sql();
    sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, '11222333000181', "
             "'OPERADORA UM')",
        { Operadora });
    sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, '11444777000161', "
             "'OPERADORA DOIS')",
        { OutraOperadora });
    sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, "
             "Competencia, Lote) "
             "values (?, ?, '202401', 1)",
        { Competencia, Operadora });
    InserirPlano(PlanoRPS, Operadora, "RPS", "123456");
    InserirPlano(PlanoSCPA, Operadora, "SCPA", "OURO-1");
    // Same type and code as PlanoRPS but under the other operator, so an import that matched plans
    // without regard to the operator would be noticed.
    InserirPlano(PlanoOutraOperadora, OutraOperadora, "RPS", "123456");

    // These must name the operator and period inserted above; the import calls themselves pass no
    // operator.
    TMVApplication &app = TMVApplication::GetInstance();
    app.SetVar(QStringLiteral("Operadora_ID"), QString::fromLatin1(Operadora));
    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(Competencia));
    app.SetVar(QStringLiteral("Competencia"), QStringLiteral("202401"));
}

void TImportaCadastroFixture::TearDown()
{
    TMVFWDBConnection::GetInstance().Disconnect();
}

// CRLF goes between lines, with none after the last. With utf8 a byte order mark comes first;
// without it the text is written as Latin-1 with no mark. An earlier file of the same name is
// replaced.
QString TImportaCadastroFixture::Arquivo(const QStringList &linhas, const QString &nome, bool utf8)
{
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    QByteArray bytes;
    if (utf8) {
        bytes = QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
    } else {
        QStringEncoder encoder(QStringConverter::Latin1);
        bytes = encoder.encode(texto);
    }
    const QString path = FPasta.filePath(nome);
    QFile file(path);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. The
    // file is closed when this function returns, so the caller can open the path at once.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

void TImportaCadastroFixture::InserirPlano(
    int id, const QString &operadora, const QString &tipo, const QString &codigo)
{
    // The name derives from the code (123456 gives PLANO 123456) and only Hospitalar is S;
    // expected rows in the tests rely on both.
    Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, "
               "SemBeneficiario, "
               "Hospitalar, Ambulatorial, Odontologico, Inativo) values (?, ?, ?, ?, ?, 'N', 'S', "
               "'N', 'N', 'N')",
        { id, operadora, tipo, codigo, QStringLiteral("PLANO ") + codigo });
}

void TImportaCadastroFixture::InserirPrestador(int id, const QString &operadora,
    const QString &cnpjcpf, const QString &cnes, int municipio, const QString &razao)
{
    Sql().Exec("insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, "
               "RazaoSocial, "
               "Classificacao_ID, RelacaoOperadora_ID, UrgenciaEmergencia) values (?, ?, ?, ?, ?, "
               "?, '3', 'P', 'N')",
        { id, operadora, cnpjcpf, cnes, municipio, razao });
}

void TImportaCadastroFixture::InserirVinculo(int prestador, int plano)
{
    Sql().Exec("insert into PrestadorVinculo (Prestador_ID, Plano_ID) values (?, ?)",
        { prestador, plano });
}

void TImportaCadastroFixture::InserirMovimento(int id, int prestador)
{
    // Only the provider key follows the argument; CNPJ and name are fixed and need not match that
    // provider's row.
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, "
               "Prestador_ID, "
               "Municipio_ID, CNPJCPF, RazaoSocial) values (?, ?, 'I', ?, 0, '11222333000181', "
               "'PRESTADOR DE TESTE')",
        { id, Competencia, prestador });
}

// Every query is ordered by key, so two snapshots differ only when the data does. Links and
// movements contribute just their keys.
QList<QList<QVariantList>> TImportaCadastroFixture::Conteudo() const
{
    const TTestSql sql = Sql();
    return {
        sql.Rows("select * from Prestador order by Prestador_ID"),
        sql.Rows(
            "select Prestador_ID, Plano_ID from PrestadorVinculo order by Prestador_ID, Plano_ID"),
        sql.Rows("select Movimento_ID, Prestador_ID, OperadoraCompetencia_ID from Movimento order "
                 "by Movimento_ID"),
        sql.Rows("select * from Plano order by Plano_ID"),
        sql.Rows("select * from PrestadorTMP order by PrestadorTMPID"),
        sql.Rows("select * from PrestadorTMPVinculo order by PrestadorTMPVinculoID"),
    };
}

// Keeps the last 8 digits of numero, zero padded, adds 0001 and appends two modulo 11 check
// digits. For 11222333 the first sum is 102, remainder 3, digit 8; the second is 120, remainder
// 10, digit 1, giving 11222333000181.
QString TImportaCadastroFixture::CNPJ(qint64 numero)
{
    QString digits = QStringLiteral("%1").arg(numero % 100000000LL, 8, 10, QLatin1Char('0'))
        + QStringLiteral("0001");
    const auto digito = [](const QString &base) {
        static const int pesos[] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
        // Twelve digits skip the leading weight 6; the second call has thirteen, including the
        // first check digit, and uses all the weights.
        const int offset = base.size() == 12 ? 1 : 0;
        int soma = 0;
        for (int i = 0; i < base.size(); ++i)
            soma += base.at(i).digitValue() * pesos[i + offset];
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    digits += QString::number(digito(digits));
    digits += QString::number(digito(digits));
    return digits;
}

QString TImportaCadastroFixture::LinhaP(
    const QString &cnpjcpf, const QString &cnes, const QString &municipio, const QString &razao)
{
    return QStringLiteral("P;%1;%2;%3;1;%4;C;D;;10/01/2010;15/01/2010;T;S")
        .arg(cnpjcpf, cnes, municipio, razao);
}

// The parameter order is not the field order: municipio comes last here but is written third,
// before tipo and codigo.
QString TImportaCadastroFixture::LinhaV(const QString &cnpjcpf, const QString &cnes,
    const QString &tipo, const QString &codigo, const QString &municipio)
{
    return QStringLiteral("V;%1;%2;%3;%4;%5").arg(cnpjcpf, cnes, municipio, tipo, codigo);
}
