/*
 * Builds the database state that the validation tests run on. SetUp registers and opens the
 * working file, sets the application variables and inserts the operator and competence 1, whose
 * fixed ids the later inserts repeat. Tests then add plans, movements, links and register entries
 * in the mix they need, starting from the valid values that Movimento, CNPJ and CPF supply.
 */
#include "ValidaDadosFixture.h"

#include "TMVApplication.h"
#include "TMVFWDBConnection.h"
#include "TQBFWAppDBConnector.h"
#include "movimento/TmovimentoDAL.h"

namespace
{

// Check digits of a CNPJ / CPF from the digits before them.
int Digito(const QString &digitos, const QList<int> &pesos)
{
    // Weighted sum modulo 11, where a remainder of 0 or 1 gives the digit 0. For CNPJ(1) the
    // digits 000000010001 sum to 6 + 2 = 8, so the digit is 11 - 8 = 3. There must be at least as
    // many weights as digits.
    int soma = 0;
    for (int i = 0; i < digitos.size(); ++i)
        soma += (digitos.at(i).unicode() - '0') * pesos.at(i);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

void ValidaDadosFixture::SetUp()
{
    // The path is registered first, since Connect then opens the connection the domain classes
    // use.
    TQBFWAppDBConnector::AddConnection(FDb.Path());
    TMVFWDBConnection::GetInstance().Connect();
    TMVApplication::GetInstance().SetVar(QStringLiteral("Operadora_ID"), QStringLiteral("346659"));
    TMVApplication::GetInstance().SetVar(
        QStringLiteral("OperadoraCompetencia_ID"), QString::number(Competencia));
    Sql().Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values ('346659', "
               "'11222333000181', 'OPERADORA')");
    InserirCompetencia(Competencia, QStringLiteral("201307"));
}

void ValidaDadosFixture::TearDown()
{
    // TearDown runs before the member FDb is destroyed, so the shared connection is closed first.
    TMVFWDBConnection::GetInstance().Disconnect();
}

void ValidaDadosFixture::InserirCompetencia(int id, const QString &competencia)
{
    // The id doubles as Lote, which keeps that value distinct between competences.
    Sql().Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, "
               "Competencia, Lote, "
               "IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao) values (?, "
               "'346659', ?, ?, 'N', "
               "'N', 'N')",
        { id, competencia, id });
}

void ValidaDadosFixture::MarcarIsencao(
    const QString &inclusao, const QString &alteracao, const QString &vinculacao)
{
    Sql().Exec("update OperadoraCompetencia set IsencaoOnusInclusao = ?, IsencaoOnusAlteracao = ?, "
               "IsencaoOnusVinculacao = ? where OperadoraCompetencia_ID = ?",
        { inclusao, alteracao, vinculacao, Competencia });
}

void ValidaDadosFixture::InserirPlano(int id, const QString &tipo, const QString &hospitalar,
    const QString &ambulatorial, const QString &odontologico, const QString &semBeneficiario)
{
    // semBeneficiario is the last parameter but precedes the segmentation flags in the column
    // list, so the values are bound in another order. Plan 4 gets the code P4, which tests look
    // for in descriptions.
    Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, "
               "SemBeneficiario, "
               "Hospitalar, Ambulatorial, Odontologico, Inativo) values (?, '346659', ?, ?, ?, ?, "
               "?, ?, ?, 'N')",
        { id, tipo, QStringLiteral("P%1").arg(id), QStringLiteral("PLANO %1").arg(id),
            semBeneficiario, hospitalar, ambulatorial, odontologico });
}

void ValidaDadosFixture::InserirMovimento(const Tmovimento &movimento)
{
    TmovimentoDAL().Insert(movimento);
}

void ValidaDadosFixture::Vincular(int movimentoId, int planoId)
{
    Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (?, ?)",
        { movimentoId, planoId });
}

void ValidaDadosFixture::InserirCNES(
    const QString &cnes, const QString &cnpj, const QVariant &municipio)
{
    // The maintainer's CNPJ is not filled in here. The municipality is a QVariant so that a null
    // can be stored.
    SqlCNES().Exec(
        "insert into CNES (CNES, RazaoSocial, CNPJ, Municipio_ID, Inclusao_Manual) values (?, "
        "'ESTABELECIMENTO', ?, ?, 'N')",
        { cnes, cnpj, municipio });
}

Tmovimento ValidaDadosFixture::Movimento(
    int id, const QString &tipo, const QString &cnpj, const QString &cnes, int municipio)
{
    Tmovimento m;
    m.Clear();
    m.SetMovimento_ID(id);
    m.SetOperadoraCompetencia_ID(Competencia);
    m.SetTipoMovimento_ID(tipo);
    m.SetCNPJCPF(cnpj);
    m.SetCNES(cnes);
    m.SetMunicipio_ID(municipio);
    m.SetIsencaoOnus(QStringLiteral("N"));
    // Exclusions and linkings keep these fields as Clear left them. Filling in the urgency of a
    // linking would bring it under the fee table.
    if (tipo == QLatin1String("I") || tipo == QLatin1String("A")) {
        m.SetClassificacao_ID(QStringLiteral("1"));
        m.SetRazaoSocial(QStringLiteral("HOSPITAL SANTA CLARA LTDA"));
        m.SetRelacaoOperadora_ID(QStringLiteral("P"));
        m.SetDtInicioPrestServico(QDate(2013, 7, 1));
        m.SetDispServico_ID(QStringLiteral("T"));
        m.SetUrgenciaEmergencia(QStringLiteral("S"));
    }
    if (tipo == QLatin1String("A"))
        m.SetAlteraChaveAtual(QStringLiteral("N"));
    return m;
}

QString ValidaDadosFixture::CNPJ(int n)
{
    // n must lie between 0 and 99999999, as a longer number would leave more digits than weights.
    QString digitos = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    digitos += QString::number(Digito(digitos, { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }));
    // The second digit also covers the first, so it is computed after the append. For CNPJ(1) the
    // sum is 7 + 3 + 6 = 16, the remainder 5 and the digit 6.
    digitos += QString::number(Digito(digitos, { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }));
    return digitos;
}

QString ValidaDadosFixture::CPF(int n)
{
    // The offset makes the number start with 1 for n up to 99999999. CPF(7) is 10000000795: the
    // sums 24 and 50 leave 2 and 6, giving the digits 9 and 5.
    QString digitos = QStringLiteral("%1").arg(n + 100000000, 9, 10, QLatin1Char('0'));
    digitos += QString::number(Digito(digitos, { 10, 9, 8, 7, 6, 5, 4, 3, 2 }));
    digitos += QString::number(Digito(digitos, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 }));
    return digitos;
}

QStringList ValidaDadosFixture::Titulos(const QList<TValidaDadosLinha> &linhas)
{
    QStringList titulos;
    for (const auto &linha : linhas)
        titulos.append(
            (linha.IsErro() ? QStringLiteral("Erro|") : QStringLiteral("Aviso|")) + linha.Erro);
    return titulos;
}
