/*
 * Turns movements and plan links into rows for two batch inserters, one per table. ReservarChaves
 * has to come before the first insertion, because both insert methods add the same FDeslocamento
 * to the file's key, and changing it midway would separate links from their movements.
 */
#include "TMovimentoImportacaoGravacao.h"

#include "EMVException.h"
#include "TMVChavesReservadas.h"
#include "MVDate.h"
#include "MVString.h"
#include "movimento/Tmovimento.h"

#include <QSqlError>
#include <QStringList>
#include <QVariant>


namespace {

// A variant built from a type alone is null but still carries that type, so an empty cell can be
// bound as a NULL of text, integer or date.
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
    // Only the codes of classification, relation, contract type and service availability pass
    // through here; other texts, such as CNESAtual, are handed over even when empty.
    return MVString::Empty(codigo) ? NuloTexto : QVariant(codigo);
}

// Values are matched to these names by position alone. A column added, removed or moved here needs
// the same change in the list of InserirMovimento, which has the same 22 entries.
const char *const NomesColunasMovimento[] = {
    "Movimento_ID", "OperadoraCompetencia_ID", "TipoMovimento_ID", "CNPJCPF", "CNES", "Municipio_ID",
    "RazaoSocial", "NossoNumero", "IsencaoOnus", "RelacaoOperadora_ID", "TipoContratualizacao_ID",
    "RegistroANSIntermediaria", "DTContratualizacao", "DTInicioPrestServico", "Classificacao_ID", "DispServico_ID",
    "UrgenciaEmergencia", "AlteraChaveAtual", "CNPJCPFAtual", "CNESAtual", "Municipio_IDAtual", "Prestador_ID"};

QStringList ColunasMovimento()
{
    QStringList colunas;
    for (const char *coluna : NomesColunasMovimento)
        colunas << QString::fromLatin1(coluna);
    return colunas;
}

const QString ErroGravacao = QStringLiteral("Erro ao gravar o movimento importado.");

} // namespace

TMovimentoImportacaoGravacao::TMovimentoImportacaoGravacao(const QSqlDatabase &db)
    : FDb(db)
    , FMovimentos(db, QStringLiteral("Movimento"), ColunasMovimento(), MovimentosPorLote, ErroGravacao)
    , FVinculos(db, QStringLiteral("MovimentoVinculo"), QStringList{QStringLiteral("Movimento_ID"), QStringLiteral("Plano_ID")}, VinculosPorLote, ErroGravacao)
{
}

TMovimentoImportacaoGravacao::~TMovimentoImportacaoGravacao() = default;

void TMovimentoImportacaoGravacao::ReservarChaves(int count)
{
    // File keys start at 1, so the displacement is the first reserved key minus 1: if 501 is
    // reserved, movement 1 is stored as 501 and movement 3 as 503. A count of zero reserves
    // nothing and keeps the displacement.
    if (count > 0)
        FDeslocamento = TMVChavesReservadas::Reservar(QStringLiteral("MOVIMENTO_ID_GEN"), QStringLiteral("Movimento"),
                                                      QStringLiteral("Movimento_ID"), count, FDb)
                        - 1;
}

void TMovimentoImportacaoGravacao::InserirMovimento(const Tmovimento &m)
{
    // In the order of ColunasMovimento.
    FMovimentos.Adicionar(
              {m.Movimento_ID() + FDeslocamento, m.OperadoraCompetencia_ID(), m.TipoMovimento_ID(), m.CNPJCPF(), m.CNES(),
               m.Municipio_ID(), m.RazaoSocial(), m.NossoNumero(), m.IsencaoOnus(),
               CodigoOuNulo(m.RelacaoOperadora_ID()), CodigoOuNulo(m.TipoContratualizacao_ID()),
               m.RegistroANSIntermediaria(), DataOuNulo(m.DtContratualizacao()), DataOuNulo(m.DtInicioPrestServico()),
               CodigoOuNulo(m.Classificacao_ID()), CodigoOuNulo(m.DispServico_ID()), m.UrgenciaEmergencia(),
               m.AlteraChaveAtual(), m.CNPJCPFAtual(), m.CNESAtual(), m.Municipio_IDAtual(),
               m.Prestador_ID() == 0 ? NuloInteiro : QVariant(m.Prestador_ID())});
}

void TMovimentoImportacaoGravacao::InserirVinculo(int movimentoId, int planoId)
{
    // A link refers to its movement: every pending movement goes first.
    FMovimentos.Gravar();
    // The plan's key already comes from the database, so only the movement's key is displaced.
    // Since each link first flushes the movements, inserting all movements before the links keeps
    // their batches full.
    FVinculos.Adicionar({movimentoId + FDeslocamento, planoId});
}

void TMovimentoImportacaoGravacao::Concluir()
{
    // Movements go before links here too, or a link could reach the database ahead of the row it
    // refers to.
    FMovimentos.Gravar();
    FVinculos.Gravar();
}
