/*
 * Prepares the database, the input lines and the readings that the import tests share. Set-up
 * connects the application to a temporary database, fills it through a separate test connection
 * and then selects the current operator and competence. A test builds valid lines, damages single
 * fields if it needs to, writes them to a file in a temporary folder and hands the path to the
 * importer. Afterwards it reads the tables back through the test connection, as raw rows or as
 * text. An observer records progress and can ask for cancellation midway.
 */
#include "TImportaMovimentoCSVFixture.h"

#include "TMVAlertList.h"
#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"
#include "movimento/TImportaMovimentoCSV.h"

#include <QFile>

namespace {

// Appends two modulo 11 check digits. The second is computed over the base plus the first, so
// pesos2 has one weight more than pesos1, and the base must have as many digits as pesos1 has
// weights.
QString DigitosVerificadores(const QString &base, QList<int> pesos1, QList<int> pesos2)
{
    auto digito = [](const QString &numero, const QList<int> &pesos) {
        int soma = 0;
        for (int i = 0; i < pesos.size(); ++i)
            soma += numero.at(i).digitValue() * pesos.at(i);
        const int resto = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both map to 0.
        return resto < 2 ? 0 : 11 - resto;
    };
    QString numero = base;
    numero += QString::number(digito(numero, pesos1));
    numero += QString::number(digito(numero, pesos2));
    return numero;
}

} // namespace

void TImportaMovimentoCSVFixture::SetUp()
{
    // The connection has to be registered before Connect() can open it.
    TQBFWAppDBConnector::AddConnection(FDb.Path());
    TMVFWDBConnection::GetInstance().Connect();

    const TTestSql sql = Sql();
    sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, '11222333000181', 'OPERADORA UM')",
             { Operadora });
    // Both operators share one CNPJ, so only Operadora_ID tells them apart.
    sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, '11222333000181', 'OPERADORA DOIS')",
             { OutraOperadora });
    sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote) "
             "values (?, ?, '202401', 1)",
             { Competencia, Operadora });
    sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote) "
             "values (?, ?, '202402', 1)",
             { OutraCompetencia, Operadora });

    const QString planos = QStringLiteral(
        "insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, Hospitalar, "
        "Ambulatorial, Odontologico, Inativo) values (?, ?, ?, ?, 'PLANO DE TESTE', 'N', 'S', 'N', 'N', 'N')");
    sql.Exec(planos, { 1, Operadora, "RPS", "100000001" });
    sql.Exec(planos, { 2, Operadora, "RPS", "100000002" });
    sql.Exec(planos, { 3, Operadora, "RPS", "100000003" });
    sql.Exec(planos, { 4, Operadora, "SCPA", "P01" });
    // Repeats code 100000001 of plan 1 under the other operator, while 999999999 below exists only
    // there. A plan search that forgot to filter by operator would pick up either one.
    sql.Exec(planos, { 5, OutraOperadora, "RPS", "100000001" });
    sql.Exec(planos, { 6, OutraOperadora, "RPS", "999999999" });

    const QString prestadores = QStringLiteral(
        "insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, RazaoSocial) "
        "values (?, ?, ?, '1234567', ?, 'PRESTADOR DE TESTE')");
    sql.Exec(prestadores, { PrestadorRegistrado, Operadora, Cnpj(1), SaoPaulo });
    // Cnpj(2) is registered only with the other operator, so it must not be taken for a provider
    // of the current one.
    sql.Exec(prestadores, { 11, OutraOperadora, Cnpj(2), SaoPaulo });

    TMVApplication &app = TMVApplication::GetInstance();
    // These variables form the session context: operator 123455 in competence 1, the same ids as
    // the rows inserted above.
    app.SetVar(QStringLiteral("Operadora_ID"), QString::fromLatin1(Operadora));
    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(Competencia));
    app.SetVar(QStringLiteral("Competencia"), QStringLiteral("202401"));
}

void TImportaMovimentoCSVFixture::TearDown()
{
    // Runs before the fixture's members are destroyed, so the application lets go of the database
    // while FDb still exists.
    TMVFWDBConnection::GetInstance().Disconnect();
}

QString TImportaMovimentoCSVFixture::Cnpj(int semente)
{
    // Seed 3 gives the base 110000030001. The first sum is 29, remainder 7, digit 4; the second is
    // 43, remainder 10, digit 1: 11000003000141. Seeds must leave the first part at 8 digits, or
    // the weights no longer line up.
    const QString base = QStringLiteral("%1").arg(11000000 + semente, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    return DigitosVerificadores(base, { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 },
                                { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 });
}

QString TImportaMovimentoCSVFixture::Cpf(int semente)
{
    // Seed 1 gives 123000001, with sums 54 and 63, digits 1 and 3: 12300000113.
    const QString base = QStringLiteral("%1").arg(123000000 + semente, 9, 10, QLatin1Char('0'));
    return DigitosVerificadores(base, { 10, 9, 8, 7, 6, 5, 4, 3, 2 }, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 });
}

QString TImportaMovimentoCSVFixture::LinhaInclusao(const QString &cnpjcpf, const QString &cnes, int municipio)
{
    // An inclusion has 15 fields, and the position of each carries its meaning, so the empty ones
    // must stay.
    return QStringList { "I", "", "N", cnpjcpf, cnes, QString::number(municipio), "2", "CLINICA BOA SAUDE LTDA",
                         "C", "D", "", "01/02/2010", "01/03/2010", "T", "S" }
        .join(QLatin1Char(';'));
}

QString TImportaMovimentoCSVFixture::LinhaAlteracao(const QString &cnpjcpf, const QString &cnes, int municipio)
{
    QStringList campos { "A", "", "N", cnpjcpf, cnes, QString::number(municipio) };
    // Fields 7 to 15 stay empty; with the 6 before and the 4 after, the line reaches the 19 fields
    // of an alteration.
    for (int i = 7; i <= 15; ++i)
        campos << QString();
    campos << "N" << "" << "" << "";
    return campos.join(QLatin1Char(';'));
}

QString TImportaMovimentoCSVFixture::LinhaExclusao(const QString &cnpjcpf, const QString &cnes, int municipio)
{
    return QStringList { "E", cnpjcpf, cnes, QString::number(municipio) }.join(QLatin1Char(';'));
}

QString TImportaMovimentoCSVFixture::LinhaVinculacao(const QString &cnpjcpf, const QString &tipoPlano,
                                                     const QString &codigoPlano, const QString &cnes, int municipio)
{
    return QStringList { "V", "", "N", cnpjcpf, cnes, QString::number(municipio), tipoPlano, codigoPlano }.join(
        QLatin1Char(';'));
}

QString TImportaMovimentoCSVFixture::Campo(const QString &linha, int n, const QString &valor)
{
    // Splitting keeps empty fields, so positions hold. n must lie between 1 and the field count,
    // and a semicolon inside valor adds a field unless quotes enclose it.
    QStringList campos = linha.split(QLatin1Char(';'));
    campos[n - 1] = valor;
    return campos.join(QLatin1Char(';'));
}

QString TImportaMovimentoCSVFixture::Arquivo(const QStringList &linhas, const QString &nome)
{
    // A character above 255 has no single byte here and is written as a question mark.
    QByteArray bytes;
    // Windows-1252 as spreadsheets save it: one byte per character.
    for (const QChar c : linhas.join(QStringLiteral("\r\n")))
        bytes.append(static_cast<char>(c.unicode() < 256 ? c.unicode() : '?'));
    return ArquivoBytes(bytes, nome);
}

QString TImportaMovimentoCSVFixture::ArquivoBytes(const QByteArray &bytes, const QString &nome)
{
    const QString path = FPasta.filePath(nome);
    QFile file(path);
    // The file is opened without text mode, so line ends reach the disk exactly as given. Reusing
    // a name replaces the earlier content.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    // The QFile closes as the function returns, which flushes the bytes before the caller can
    // import the path.
    return path;
}

void TImportaMovimentoCSVFixture::InserirMovimento(int id, int competencia, const QString &tipo,
                                                   const QString &cnpjcpf, int planoId)
{
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
               "Municipio_ID, IsencaoOnus, RazaoSocial) values (?, ?, ?, ?, '7654321', ?, 'N', 'JA EXISTENTE LTDA')",
               { id, competencia, tipo, cnpjcpf, SaoPaulo });
    if (planoId != 0)
        Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (?, ?)", { id, planoId });
}

QList<QVariantList> TImportaMovimentoCSVFixture::Conteudo() const
{
    // Ordering by key makes two snapshots comparable with ==. The link rows follow the movement
    // rows in the same list.
    QList<QVariantList> rows = Sql().Rows(QStringLiteral("select * from Movimento order by Movimento_ID"));
    rows += Sql().Rows(QStringLiteral("select MovimentoVinculo_ID, Movimento_ID, Plano_ID from MovimentoVinculo "
                                      "order by MovimentoVinculo_ID"));
    return rows;
}

QStringList TImportaMovimentoCSVFixture::Linhas(const QString &sql, const QVariantList &valores) const
{
    QStringList linhas;
    for (const QVariantList &row : Sql().Rows(sql, valores)) {
        QStringList campos;
        // Writing NULL out keeps it distinct from an empty string.
        for (const QVariant &v : row)
            campos << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        linhas << campos.join(QLatin1Char('|'));
    }
    return linhas;
}

int TImportaMovimentoCSVFixture::Movimentos(int competencia) const
{
    return Sql()
        .Scalar(QStringLiteral("select count(*) from Movimento where OperadoraCompetencia_ID = ?"), { competencia })
        .toInt();
}

int TImportaMovimentoCSVFixture::Vinculos() const
{
    return Sql().Count(QStringLiteral("MovimentoVinculo"));
}

QStringList TImportaMovimentoCSVFixture::Textos(const TImportaMovimentoCSV &importa)
{
    QStringList textos;
    for (const auto &linha : importa.Erros().GetDataset())
        textos << QStringLiteral("Linha %1: %2").arg(linha.LinhaNumero).arg(linha.Mensagem);
    return textos;
}

QStringList TImportaMovimentoCSVFixture::Textos(const TMVAlertList &alertas)
{
    QStringList textos;
    for (const TMVAlert &alerta : alertas.GetAlertList())
        textos << alerta.Text;
    return textos;
}

void TImportaMovimentoCSVObservador::Update(const TSubject &subject)
{
    ++FNotificacoes;
    const TSubjectInfo &info = subject.SubjectInfo();
    // Text and maximum are added together, so the same index in both lists refers to the same
    // phase.
    if (!FTextos.contains(info.VarText)) {
        FTextos << info.VarText;
        FMaximos << info.Max;
    }
    FPosicoes << info.Position;
    // FNotificacoes counts the notifications of all texts, not just those of FCancelarNoTexto.
    // With a text set, cancellation therefore starts at the first matching notification once the
    // total has reached FCancelarEm. It is never reset.
    const bool textoCerto = FCancelarNoTexto.isEmpty() || info.VarText == FCancelarNoTexto;
    if (FCancelarEm > 0 && textoCerto && FNotificacoes >= FCancelarEm)
        FCancelar = true;
}
