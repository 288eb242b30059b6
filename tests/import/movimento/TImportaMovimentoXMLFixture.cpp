/*
 * Gives the import tests a small database and the XML files they read. SetUp fills the database
 * with two operators, two competences and five plans, then points the application variables at one
 * operator and competence. The static builders return fragments that nest: field elements go into
 * a provider block, blocks and header go into Documento, and Escrever saves the result and returns
 * the path an import opens. The Inserir methods add rows by plain SQL before an import, and
 * Movimentos, Vinculos and Erros read back what it left. The connection and the application
 * variables are shared by the whole process, so SetUp sets them for each test.
 */
#include "TImportaMovimentoXMLFixture.h"

#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"
#include "movimento/TImportaMovimentoXML.h"

#include <QFile>

// The order matters: the connection is registered and opened before the application reads it, and
// operators go in before the competences and plans that carry their ids.
void TImportaMovimentoXMLFixture::SetUp()
{
    // A fatal assertion returns from SetUp here, and googletest then skips the test body, so no
    // test goes on without a folder for its files.
    ASSERT_TRUE(FPasta.isValid());
    TQBFWAppDBConnector::AddConnection(FDb.Path());
    TMVFWDBConnection::GetInstance().Connect();

    TTestSql sql = Sql();
    sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, '11222333000181', 'OPERADORA UM')",
             {QString::fromLatin1(Operadora)});
    sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, '11444777000161', 'OPERADORA DOIS')",
             {QString::fromLatin1(OutraOperadora)});
    // Both competences belong to the current operator. Rows put in the second one let a test show
    // that an import into the first leaves them out of its results.
    sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote, "
             "IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao) values (?, ?, '202401', 1, 'N', "
             "'N', 'N')",
             {Competencia, QString::fromLatin1(Operadora)});
    sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, Competencia, Lote, "
             "IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao) values (?, ?, '202402', 1, 'N', "
             "'N', 'N')",
             {OutraCompetencia, QString::fromLatin1(Operadora)});
    // Tests compare links by these plan ids: code 467891234 is plan 1, 123456789 is plan 2,
    // PLANO-A is plan 3 and X&Y is plan 4. Changing an id or a code here changes their expected
    // values.
    InserirPlano(1, QString::fromLatin1(Operadora), QStringLiteral("RPS"), QStringLiteral("467891234"));
    InserirPlano(2, QString::fromLatin1(Operadora), QStringLiteral("RPS"), QStringLiteral("123456789"));
    InserirPlano(3, QString::fromLatin1(Operadora), QStringLiteral("SCPA"), QStringLiteral("PLANO-A"));
    // The ampersand makes this code pass through escaping in the file and come back unescaped
    // before it can match the row.
    InserirPlano(4, QString::fromLatin1(Operadora), QStringLiteral("SCPA"), QStringLiteral("X&Y"));
    // The same code at another operator is not the current operator's plan.
    InserirPlano(9, QString::fromLatin1(OutraOperadora), QStringLiteral("RPS"), QStringLiteral("999999999"));

    // The singleton outlives a test, so these values are written again each time instead of being
    // taken from the test before.
    TMVApplication &app = TMVApplication::GetInstance();
    app.SetVar(QStringLiteral("Operadora_ID"), QString::fromLatin1(Operadora));
    app.SetVar(QStringLiteral("OperadoraCompetencia_ID"), QString::number(Competencia));
    app.SetVar(QStringLiteral("Competencia"), QStringLiteral("202401"));
}

void TImportaMovimentoXMLFixture::TearDown()
{
    // googletest runs TearDown before it destroys the fixture, so the connection closes while FDb
    // still exists.
    TMVFWDBConnection::GetInstance().Disconnect();
}

// The value is plain text and is escaped here, so callers pass X&Y and get X&amp;Y between the
// tags. A value that is already escaped gets escaped a second time.
QString TImportaMovimentoXMLFixture::Valor(const char *elemento, const QString &valor)
{
    const QString nome = QString::fromLatin1(elemento);
    QString texto = valor;
    // The ampersand goes first. The other way round, "<" would become "&lt;" and then "&amp;lt;",
    // which reads back as the text "&lt;".
    texto.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return QLatin1Char('<') + nome + QLatin1Char('>') + texto + QStringLiteral("</") + nome + QLatin1Char('>');
}

// The content is inserted as it stands, so it has to be markup from the other builders. The CNPJ
// stays that of the first operator even when another registroANS is given.
QString TImportaMovimentoXMLFixture::Documento(const QString &conteudo, const QString &registroANS)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><operadora>") + Valor("registroANS", registroANS)
           + Valor("cnpjOperadora", QStringLiteral("11222333000181")) + QStringLiteral("<solicitacao>") + conteudo
           + QStringLiteral("</solicitacao></operadora>");
}

QString TImportaMovimentoXMLFixture::Cabecalho(const QString &nossoNumero, const QString &isencaoOnus)
{
    return Valor("nossoNumero", nossoNumero) + Valor("isencaoOnus", isencaoOnus);
}

namespace {

// An empty list still writes its element once, without text, so the block has both element names
// whatever plans are given.
QString Planos(const QStringList &rps, const QStringList &scpa)
{
    QString texto = QStringLiteral("<vinculacao>");
    for (const QString &codigo : rps)
        texto += TImportaMovimentoXMLFixture::Valor("numeroRegistroPlanoVinculacao", codigo);
    if (rps.isEmpty())
        texto += QStringLiteral("<numeroRegistroPlanoVinculacao></numeroRegistroPlanoVinculacao>");
    for (const QString &codigo : scpa)
        texto += TImportaMovimentoXMLFixture::Valor("codigoPlanoOperadoraVinculacao", codigo);
    if (scpa.isEmpty())
        texto += QStringLiteral("<codigoPlanoOperadoraVinculacao></codigoPlanoOperadoraVinculacao>");
    return texto + QStringLiteral("</vinculacao>");
}

// Empty fields are written as empty elements, not left out. A test that clears a field therefore
// checks how an empty value is read, not a missing one.
QString Dados(const TImportaMovimentoXMLFixture::TPrestadorXML &p)
{
    using F = TImportaMovimentoXMLFixture;
    return F::Valor("razaoSocial", p.RazaoSocial) + F::Valor("relacaoOperadora", p.Relacao)
           + F::Valor("tipoContratualizacao", p.TipoContrato)
           + F::Valor("registroANSOperadoraIntermediaria", p.Intermediaria)
           + F::Valor("dataContratualizacao", p.DataContrato) + F::Valor("dataInicioPrestacaoServico", p.DataInicio)
           + F::Valor("disponibilidadeServico", p.Disponibilidade) + F::Valor("urgenciaEmergencia", p.Urgencia)
           + Planos(p.PlanosRPS, p.PlanosSCPA);
}

QString Chave(const QString &cnpjcpf, const QString &cnes, const QString &municipio)
{
    using F = TImportaMovimentoXMLFixture;
    return F::Valor("cnpjCpf", cnpjcpf) + F::Valor("cnes", cnes) + F::Valor("codigoMunicipioIBGE", municipio);
}

} // namespace

QString TImportaMovimentoXMLFixture::Inclusao(const TPrestadorXML &p)
{
    return QStringLiteral("<inclusaoPrestador>") + Valor("classificacao", p.Classificacao)
           + Valor("cnpjCpf", p.CNPJCPF) + Valor("cnes", p.CNES) + Valor("uf", QStringLiteral("SP"))
           + Valor("codigoMunicipioIBGE", p.Municipio) + Dados(p) + QStringLiteral("</inclusaoPrestador>");
}

// The first provider supplies only the three key fields. Everything under alterarDados comes from
// the second.
QString TImportaMovimentoXMLFixture::Alteracao(const TPrestadorXML &identificacao, const TPrestadorXML &dados,
                                               bool novaChave)
{
    // Without a new key the four key elements are present but empty, and the key fields of dados
    // are ignored. A caller who changes dados.CNPJCPF must also pass true, or the change does not
    // reach the file.
    const QString chaveNova = novaChave ? Valor("cnpjCpf", dados.CNPJCPF) + Valor("cnes", dados.CNES)
                                              + Valor("uf", QStringLiteral("SP"))
                                              + Valor("codigoMunicipioIBGE", dados.Municipio)
                                        : QStringLiteral("<cnpjCpf></cnpjCpf><cnes></cnes><uf></uf>"
                                                         "<codigoMunicipioIBGE></codigoMunicipioIBGE>");
    return QStringLiteral("<alteracaoPrestador><identificacao>")
           + Chave(identificacao.CNPJCPF, identificacao.CNES, identificacao.Municipio)
           + QStringLiteral("</identificacao><alterarDados>") + Valor("classificacao", dados.Classificacao)
           + chaveNova + Dados(dados) + QStringLiteral("</alterarDados></alteracaoPrestador>");
}

QString TImportaMovimentoXMLFixture::Exclusao(const QString &cnpjcpf, const QString &cnes, const QString &municipio)
{
    return QStringLiteral("<exclusaoPrestador><identificacao>") + Chave(cnpjcpf, cnes, municipio)
           + QStringLiteral("</identificacao></exclusaoPrestador>");
}

QString TImportaMovimentoXMLFixture::Vinculacao(const QString &cnpjcpf, const QString &cnes, const QString &municipio,
                                                const QStringList &planosRPS, const QStringList &planosSCPA)
{
    return QStringLiteral("<vinculacaoPrestadorRede><prestador>") + Chave(cnpjcpf, cnes, municipio)
           + QStringLiteral("</prestador>") + Planos(planosRPS, planosSCPA)
           + QStringLiteral("</vinculacaoPrestadorRede>");
}

QString TImportaMovimentoXMLFixture::Escrever(const QString &conteudo, const QString &nome)
{
    return EscreverBytes(conteudo.toUtf8(), nome);
}

// Writing the same name again truncates the earlier file. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value, so the path comes back even after a failed
// write.
QString TImportaMovimentoXMLFixture::EscreverBytes(const QByteArray &bytes, const QString &nome)
{
    const QString path = FPasta.filePath(nome);
    // The local file object closes and flushes on return, so the content is on disk before the
    // caller opens the path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

void TImportaMovimentoXMLFixture::InserirPlano(int id, const QString &operadora, const QString &tipo,
                                               const QString &codigo)
{
    Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, SemBeneficiario, "
               "Hospitalar, Ambulatorial, Odontologico, Inativo) values (?, ?, ?, ?, ?, 'N', 'S', 'N', 'N', 'N')",
               {id, operadora, tipo, codigo, QStringLiteral("PLANO ") + codigo});
}

// The municipality is the seven-digit code kept in the tables, such as 3550308, while the XML
// builders take the six-digit 355030.
void TImportaMovimentoXMLFixture::InserirPrestador(int id, const QString &operadora, const QString &cnpjcpf,
                                                   const QString &cnes, int municipio)
{
    Sql().Exec("insert into Prestador (Prestador_ID, Operadora_ID, CNPJCPF, CNES, Municipio_ID, RazaoSocial) "
               "values (?, ?, ?, ?, ?, 'PRESTADOR DE TESTE')",
               {id, operadora, cnpjcpf, cnes, municipio});
}

void TImportaMovimentoXMLFixture::InserirMovimento(int id, int competencia, const QString &tipo,
                                                   const QString &cnpjcpf, const QString &cnes, int municipio)
{
    Sql().Exec("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, CNES, "
               "Municipio_ID, RazaoSocial, IsencaoOnus) values (?, ?, ?, ?, ?, ?, 'PRESTADOR ANTIGO LTDA', 'N')",
               {id, competencia, tipo, cnpjcpf, cnes, municipio});
}

// Selecting all columns makes a before and after comparison notice a change in any of them, and
// the fixed order keeps the two lists comparable.
QList<QVariantList> TImportaMovimentoXMLFixture::Movimentos() const
{
    return Sql().Rows("select * from Movimento order by Movimento_ID");
}

QList<QVariantList> TImportaMovimentoXMLFixture::Vinculos() const
{
    return Sql().Rows("select MovimentoVinculo_ID, Movimento_ID, Plano_ID from MovimentoVinculo "
                      "order by MovimentoVinculo_ID");
}

QStringList TImportaMovimentoXMLFixture::Erros(const TImportaMovimentoXML &importacao)
{
    QStringList erros;
    for (int row = 0; row < importacao.Erros().Count(); ++row)
        erros.append(importacao.Erros().Erro(row));
    return erros;
}
