#include "RPSFixture.h"

#include <QFile>

void RPSFixture::SetUp()
{
    ASSERT_TRUE(FPasta.isValid());
    TTestSql sql = Sql();
    sql.Exec("insert into Operadora (Operadora_ID, CNPJ, Nome) values (?, ?, 'OPERADORA DE TESTE')",
        { QString::fromLatin1(Operadora), QString::fromLatin1(CNPJOperadora) });
    sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, "
             "Competencia, Lote, "
             "IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao) values (?, ?, "
             "'202401', 1, 'S', 'n', 's')",
        { Competencia, QString::fromLatin1(Operadora) });
    sql.Exec("insert into OperadoraCompetencia (OperadoraCompetencia_ID, Operadora_ID, "
             "Competencia, Lote, "
             "IsencaoOnusInclusao, IsencaoOnusAlteracao, IsencaoOnusVinculacao) values (?, ?, "
             "'202401', 2, 'N', 'N', 'N')",
        { OutraCompetencia, QString::fromLatin1(Operadora) });
}

QString RPSFixture::Arquivo(const char *extensao) const
{
    return Pasta() + QStringLiteral("/R") + QString::fromLatin1(Operadora)
        + QStringLiteral("20240102030405") + QString::fromLatin1(extensao);
}

QByteArray RPSFixture::Ler(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<arquivo ausente: ") + path.toUtf8() + '>';
    return file.readAll();
}

void RPSFixture::InserirMovimento(const TMov &m)
{
    Sql().Exec(
        "insert into Movimento (Movimento_ID, TipoMovimento_ID, OperadoraCompetencia_ID, "
        "Classificacao_ID, "
        "CNPJCPF, CNES, Municipio_ID, RazaoSocial, RelacaoOperadora_ID, TipoContratualizacao_ID, "
        "RegistroANSIntermediaria, DtContratualizacao, DtInicioPrestServico, DispServico_ID, "
        "UrgenciaEmergencia, AlteraChaveAtual, CNPJCPFAtual, CNESAtual, Municipio_IDAtual, "
        "NossoNumero, "
        "Efetivado, IsencaoOnus) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N')",
        { m.Id, m.Tipo, m.Competencia, m.Classificacao_ID, m.CNPJCPF, m.CNES, m.Municipio_ID,
            m.RazaoSocial, m.RelacaoOperadora_ID, m.TipoContratualizacao_ID,
            m.RegistroANSIntermediaria, m.DtContratualizacao, m.DtInicioPrestServico,
            m.DispServico_ID, m.UrgenciaEmergencia, m.AlteraChaveAtual, m.CNPJCPFAtual, m.CNESAtual,
            m.Municipio_IDAtual, m.NossoNumero });
}

void RPSFixture::InserirPlano(int id, const QString &tipo, const QString &codigo)
{
    Sql().Exec("insert into Plano (Plano_ID, Operadora_ID, TipoPlano_ID, CodigoPlano, Nome, "
               "SemBeneficiario, "
               "Hospitalar, Ambulatorial, Odontologico, Inativo) values (?, ?, ?, ?, ?, 'N', 'S', "
               "'N', 'N', 'N')",
        { id, QString::fromLatin1(Operadora), tipo, codigo, QStringLiteral("PLANO ") + codigo });
}

void RPSFixture::Vincular(int movimento, int plano)
{
    Sql().Exec("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values (?, ?)",
        { movimento, plano });
}
