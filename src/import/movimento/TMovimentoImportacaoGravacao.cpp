#include "TMovimentoImportacaoGravacao.h"

#include "EMVException.h"
#include "MVDate.h"
#include "MVString.h"
#include "movimento/Tmovimento.h"

#include <QSqlError>
#include <QVariant>

namespace {

const QVariant NuloTexto { QMetaType::fromType<QString>() };
const QVariant NuloInteiro { QMetaType::fromType<int>() };
const QVariant NuloData { QMetaType::fromType<QDate>() };

QVariant DataOuNulo(const QDate &data)
{
    return MVDate::Empty(data) ? NuloData : QVariant(data);
}

// A code left blank is "not informed" and goes to the code tables' foreign
// keys as NULL.
QVariant CodigoOuNulo(const QString &codigo)
{
    return MVString::Empty(codigo) ? NuloTexto : QVariant(codigo);
}

} // namespace

TMovimentoImportacaoGravacao::TMovimentoImportacaoGravacao(const QSqlDatabase &db)
    : FMovimento(db)
    , FVinculo(db)
{
    Preparar(FMovimento,
             QStringLiteral("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, "
                            "CNES, Municipio_ID, RazaoSocial, NossoNumero, IsencaoOnus, RelacaoOperadora_ID, "
                            "TipoContratualizacao_ID, RegistroANSIntermediaria, DTContratualizacao, "
                            "DTInicioPrestServico, Classificacao_ID, DispServico_ID, UrgenciaEmergencia, "
                            "AlteraChaveAtual, CNPJCPFAtual, CNESAtual, Municipio_IDAtual, Prestador_ID) values "
                            "(:pMovimento_ID, :pOperadoraCompetencia_ID, :pTipoMovimento_ID, :pCNPJCPF, :pCNES, "
                            ":pMunicipio_ID, :pRazaoSocial, :pNossoNumero, :pIsencaoOnus, :pRelacaoOperadora_ID, "
                            ":pTipoContratualizacao_ID, :pRegistroANSIntermediaria, :pDTContratualizacao, "
                            ":pDTInicioPrestServico, :pClassificacao_ID, :pDispServico_ID, :pUrgenciaEmergencia, "
                            ":pAlteraChaveAtual, :pCNPJCPFAtual, :pCNESAtual, :pMunicipio_IDAtual, :pPrestador_ID)"));
    Preparar(FVinculo, QStringLiteral("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values "
                                      "(:pMovimento_ID, :pPlano_ID)"));
}

void TMovimentoImportacaoGravacao::Preparar(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw EMVDatabaseError(QStringLiteral("Erro ao preparar a gravação do movimento importado.\r\n")
                               + query.lastError().text());
}

void TMovimentoImportacaoGravacao::Executar(QSqlQuery &query)
{
    if (!query.exec())
        throw EMVDatabaseError(QStringLiteral("Erro ao gravar o movimento importado.\r\n")
                               + query.lastError().text());
}

void TMovimentoImportacaoGravacao::InserirMovimento(const Tmovimento &m)
{
    // Positions follow the placeholders of the statement.
    FMovimento.bindValue(0, m.Movimento_ID());
    FMovimento.bindValue(1, m.OperadoraCompetencia_ID());
    FMovimento.bindValue(2, m.TipoMovimento_ID());
    FMovimento.bindValue(3, m.CNPJCPF());
    FMovimento.bindValue(4, m.CNES());
    FMovimento.bindValue(5, m.Municipio_ID());
    FMovimento.bindValue(6, m.RazaoSocial());
    FMovimento.bindValue(7, m.NossoNumero());
    FMovimento.bindValue(8, m.IsencaoOnus());
    FMovimento.bindValue(9, CodigoOuNulo(m.RelacaoOperadora_ID()));
    FMovimento.bindValue(10, CodigoOuNulo(m.TipoContratualizacao_ID()));
    FMovimento.bindValue(11, m.RegistroANSIntermediaria());
    FMovimento.bindValue(12, DataOuNulo(m.DtContratualizacao()));
    FMovimento.bindValue(13, DataOuNulo(m.DtInicioPrestServico()));
    FMovimento.bindValue(14, CodigoOuNulo(m.Classificacao_ID()));
    FMovimento.bindValue(15, CodigoOuNulo(m.DispServico_ID()));
    FMovimento.bindValue(16, m.UrgenciaEmergencia());
    FMovimento.bindValue(17, m.AlteraChaveAtual());
    FMovimento.bindValue(18, m.CNPJCPFAtual());
    FMovimento.bindValue(19, m.CNESAtual());
    FMovimento.bindValue(20, m.Municipio_IDAtual());
    FMovimento.bindValue(21, m.Prestador_ID() == 0 ? NuloInteiro : QVariant(m.Prestador_ID()));
    Executar(FMovimento);
}

void TMovimentoImportacaoGravacao::InserirVinculo(int movimentoId, int planoId)
{
    FVinculo.bindValue(0, movimentoId);
    FVinculo.bindValue(1, planoId);
    Executar(FVinculo);
}
