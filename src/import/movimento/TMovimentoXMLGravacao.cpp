/*
 * Inserts movements and their plan links through two statements that are prepared in the
 * constructor and run again for each row. Every insert binds all placeholders of its statement by
 * name and then goes through Executar, which turns a failure into an exception. No transaction is
 * begun, committed or rolled back here, so after an exception the caller decides what happens to
 * the rows already written. The Movimento_ID also comes from the caller and must be set before
 * InserirMovimento.
 */
#include "TMovimentoXMLGravacao.h"

#include "EMVException.h"
#include "MVDate.h"
#include "MVString.h"
#include "movimento/Tmovimento.h"

#include <QSqlError>

namespace {

// The null value keeps its QDate type, so the driver binds a typed NULL rather than one of unknown
// type. The two helpers below do the same for text and integer.
QVariant DataOuNulo(const QDate &data)
{
    return MVDate::Empty(data) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(data);
}

// A code left blank is "not informed": NULL, which the code tables' foreign
// keys accept.
QVariant CodigoOuNulo(const QString &codigo)
{
    return MVString::Empty(codigo) ? QVariant(QMetaType::fromType<QString>()) : QVariant(codigo);
}

// 0 means "no record", which is also what TMovimentoXMLConsultas returns for a provider it does
// not find. Written as 0 it would look like a real key.
QVariant IdOuNulo(int id)
{
    return id == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(id);
}

} // namespace

TMovimentoXMLGravacao::TMovimentoXMLGravacao(const QSqlDatabase &db) : FMovimento(db), FVinculo(db)
{
    // Column list, placeholder list and the bindValue calls in InserirMovimento have to stay in
    // step: a new column needs an entry in all three.
    Preparar(FMovimento,
             QStringLiteral("insert into Movimento (Movimento_ID, OperadoraCompetencia_ID, TipoMovimento_ID, CNPJCPF, "
                            "CNES, Municipio_ID, RazaoSocial, NossoNumero, IsencaoOnus, RelacaoOperadora_ID, "
                            "TipoContratualizacao_ID, RegistroANSIntermediaria, DTContratualizacao, "
                            "DTInicioPrestServico, Classificacao_ID, DispServico_ID, UrgenciaEmergencia, "
                            "AlteraChaveAtual, CNPJCPFATUAL, CNESATUAL, Municipio_IDAtual, Prestador_ID) values "
                            "(:pMovimento_ID, :pOperadoraCompetencia_ID, :pTipoMovimento_ID, :pCNPJCPF, :pCNES, "
                            ":pMunicipio_ID, :pRazaoSocial, :pNossoNumero, :pIsencaoOnus, :pRelacaoOperadora_ID, "
                            ":pTipoContratualizacao_ID, :pRegistroANSIntermediaria, :pDTContratualizacao, "
                            ":pDTInicioPrestServico, :pClassificacao_ID, :pDispServico_ID, :pUrgenciaEmergencia, "
                            ":pAlteraChaveAtual, :pCNPJCPFATUAL, :pCNESATUAL, :pMunicipio_IDAtual, :pPrestador_ID)"));
    Preparar(FVinculo, QStringLiteral("insert into MovimentoVinculo (Movimento_ID, Plano_ID) values "
                                      "(:pMovimento_ID, :pPlano_ID)"));
}

// Called from the constructor, so a statement the database refuses stops the import's writer from
// being created at all, before the first row.
void TMovimentoXMLGravacao::Preparar(QSqlQuery &query, const QString &sql)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw EMVDatabaseError(QStringLiteral("Erro ao preparar a gravação do movimento importado.\r\n")
                               + query.lastError().text());
}

// The error text is read from the query right after the failed exec, while lastError() still
// describes that run.
void TMovimentoXMLGravacao::Executar(QSqlQuery &query)
{
    if (!query.exec())
        throw EMVDatabaseError(QStringLiteral("Erro ao gravar o movimento importado.\r\n") + query.lastError().text());
}

void TMovimentoXMLGravacao::InserirMovimento(const Tmovimento &m)
{
    // The query object keeps the values bound for the previous movement. Each field is therefore
    // bound on every call, even when empty, or a row could inherit the value of the one before it.
    FMovimento.bindValue(QStringLiteral(":pMovimento_ID"), m.Movimento_ID());
    FMovimento.bindValue(QStringLiteral(":pOperadoraCompetencia_ID"), m.OperadoraCompetencia_ID());
    FMovimento.bindValue(QStringLiteral(":pTipoMovimento_ID"), m.TipoMovimento_ID());
    FMovimento.bindValue(QStringLiteral(":pCNPJCPF"), m.CNPJCPF());
    FMovimento.bindValue(QStringLiteral(":pCNES"), m.CNES());
    FMovimento.bindValue(QStringLiteral(":pMunicipio_ID"), m.Municipio_ID());
    FMovimento.bindValue(QStringLiteral(":pRazaoSocial"), m.RazaoSocial());
    FMovimento.bindValue(QStringLiteral(":pNossoNumero"), m.NossoNumero());
    FMovimento.bindValue(QStringLiteral(":pIsencaoOnus"), m.IsencaoOnus());
    // Only the four codes, the two dates and Prestador_ID pass through the NULL helpers; the other
    // fields are bound just as the movement holds them.
    FMovimento.bindValue(QStringLiteral(":pRelacaoOperadora_ID"), CodigoOuNulo(m.RelacaoOperadora_ID()));
    FMovimento.bindValue(QStringLiteral(":pTipoContratualizacao_ID"), CodigoOuNulo(m.TipoContratualizacao_ID()));
    FMovimento.bindValue(QStringLiteral(":pRegistroANSIntermediaria"), m.RegistroANSIntermediaria());
    FMovimento.bindValue(QStringLiteral(":pDTContratualizacao"), DataOuNulo(m.DtContratualizacao()));
    FMovimento.bindValue(QStringLiteral(":pDTInicioPrestServico"), DataOuNulo(m.DtInicioPrestServico()));
    FMovimento.bindValue(QStringLiteral(":pClassificacao_ID"), CodigoOuNulo(m.Classificacao_ID()));
    FMovimento.bindValue(QStringLiteral(":pDispServico_ID"), CodigoOuNulo(m.DispServico_ID()));
    FMovimento.bindValue(QStringLiteral(":pUrgenciaEmergencia"), m.UrgenciaEmergencia());
    FMovimento.bindValue(QStringLiteral(":pAlteraChaveAtual"), m.AlteraChaveAtual());
    FMovimento.bindValue(QStringLiteral(":pCNPJCPFATUAL"), m.CNPJCPFAtual());
    FMovimento.bindValue(QStringLiteral(":pCNESATUAL"), m.CNESAtual());
    FMovimento.bindValue(QStringLiteral(":pMunicipio_IDAtual"), m.Municipio_IDAtual());
    FMovimento.bindValue(QStringLiteral(":pPrestador_ID"), IdOuNulo(m.Prestador_ID()));
    Executar(FMovimento);
}

// Writes one link per call, so a movement with three plans needs three calls with the same
// movimentoId. The ids are bound without conversion: a planoId of 0, the "not found" answer of the
// plan look-up, would be written as 0, so it has to be filtered out before.
void TMovimentoXMLGravacao::InserirVinculo(int movimentoId, int planoId)
{
    FVinculo.bindValue(QStringLiteral(":pMovimento_ID"), movimentoId);
    FVinculo.bindValue(QStringLiteral(":pPlano_ID"), planoId);
    Executar(FVinculo);
}
