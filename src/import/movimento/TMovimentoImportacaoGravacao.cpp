#include "TMovimentoImportacaoGravacao.h"

#include "EMVException.h"
#include "TMVChavesReservadas.h"
#include "MVDate.h"
#include "MVString.h"
#include "movimento/Tmovimento.h"

#include <QSqlError>
#include <QStringList>
#include <QVariant>

#include <iterator>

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

const char *const ColunasMovimento[] = {
    "Movimento_ID", "OperadoraCompetencia_ID", "TipoMovimento_ID", "CNPJCPF", "CNES", "Municipio_ID",
    "RazaoSocial", "NossoNumero", "IsencaoOnus", "RelacaoOperadora_ID", "TipoContratualizacao_ID",
    "RegistroANSIntermediaria", "DTContratualizacao", "DTInicioPrestServico", "Classificacao_ID", "DispServico_ID",
    "UrgenciaEmergencia", "AlteraChaveAtual", "CNPJCPFAtual", "CNESAtual", "Municipio_IDAtual", "Prestador_ID"};
const char *const ColunasVinculo[] = {"Movimento_ID", "Plano_ID"};

// EXECUTE BLOCK (p0_0 TYPE OF COLUMN T.C0 = ?, ...) AS BEGIN INSERT INTO T
// (...) VALUES (:p0_0, ...); ... END: the parameters take the columns' own
// types, so a value too long is refused as it would be by a plain insert.
template <std::size_t N>
QString Bloco(const char *tabela, const char *const (&colunas)[N], int linhas)
{
    QStringList parametros;
    QStringList insercoes;
    QStringList nomes;
    for (const char *coluna : colunas)
        nomes << QString::fromLatin1(coluna);
    for (int linha = 0; linha < linhas; ++linha) {
        QStringList valores;
        for (std::size_t c = 0; c < N; ++c) {
            const QString nome = QStringLiteral("p%1_%2").arg(linha).arg(c);
            parametros << nome + QStringLiteral(" type of column ") + QLatin1String(tabela) + QLatin1Char('.')
                              + nomes.at(static_cast<int>(c)) + QStringLiteral(" = ?");
            valores << QLatin1Char(':') + nome;
        }
        insercoes << QStringLiteral("insert into ") + QLatin1String(tabela) + QStringLiteral(" (")
                         + nomes.join(QStringLiteral(", ")) + QStringLiteral(") values (")
                         + valores.join(QStringLiteral(", ")) + QStringLiteral(");");
    }
    return QStringLiteral("execute block (") + parametros.join(QStringLiteral(", ")) + QStringLiteral(") as begin ")
           + insercoes.join(QLatin1Char(' ')) + QStringLiteral(" end");
}

QString BlocoMovimentos(int linhas)
{
    return Bloco("Movimento", ColunasMovimento, linhas);
}

QString BlocoVinculos(int linhas)
{
    return Bloco("MovimentoVinculo", ColunasVinculo, linhas);
}

void Preparar(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw EMVDatabaseError(QStringLiteral("Erro ao preparar a gravação do movimento importado.\r\n")
                               + query.lastError().text());
}

} // namespace

TMovimentoImportacaoGravacao::TMovimentoImportacaoGravacao(const QSqlDatabase &db) : FDb(db)
{
    FMovimentos.Colunas = static_cast<int>(std::size(ColunasMovimento));
    FMovimentos.PorLote = MovimentosPorLote;
    FMovimentos.Sql = &BlocoMovimentos;
    FVinculos.Colunas = static_cast<int>(std::size(ColunasVinculo));
    FVinculos.PorLote = VinculosPorLote;
    FVinculos.Sql = &BlocoVinculos;
}

TMovimentoImportacaoGravacao::~TMovimentoImportacaoGravacao() = default;

void TMovimentoImportacaoGravacao::Adicionar(TLote &lote, const QList<QVariant> &linha)
{
    lote.Valores.append(linha);
    if (lote.Valores.size() >= lote.Colunas * lote.PorLote)
        Gravar(lote);
}

void TMovimentoImportacaoGravacao::Gravar(TLote &lote)
{
    const int linhas = static_cast<int>(lote.Valores.size()) / lote.Colunas;
    if (linhas == 0)
        return;
    std::unique_ptr<QSqlQuery> parcial;
    QSqlQuery *query = nullptr;
    if (linhas == lote.PorLote) {
        if (!lote.Cheio) {
            lote.Cheio = std::make_unique<QSqlQuery>(FDb);
            Preparar(*lote.Cheio, lote.Sql(linhas));
        }
        query = lote.Cheio.get();
    } else {
        parcial = std::make_unique<QSqlQuery>(FDb);
        Preparar(*parcial, lote.Sql(linhas));
        query = parcial.get();
    }
    for (int i = 0; i < lote.Valores.size(); ++i)
        query->bindValue(i, lote.Valores.at(i));
    lote.Valores.clear();
    if (!query->exec())
        throw EMVDatabaseError(QStringLiteral("Erro ao gravar o movimento importado.\r\n") + query->lastError().text());
}

void TMovimentoImportacaoGravacao::ReservarChaves(int count)
{
    if (count > 0)
        FDeslocamento = TMVChavesReservadas::Reservar(QStringLiteral("MOVIMENTO_ID_GEN"), QStringLiteral("Movimento"),
                                                      QStringLiteral("Movimento_ID"), count, FDb)
                        - 1;
}

void TMovimentoImportacaoGravacao::InserirMovimento(const Tmovimento &m)
{
    // In the order of ColunasMovimento.
    Adicionar(FMovimentos,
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
    Gravar(FMovimentos);
    Adicionar(FVinculos, {movimentoId + FDeslocamento, planoId});
}

void TMovimentoImportacaoGravacao::Concluir()
{
    Gravar(FMovimentos);
    Gravar(FVinculos);
}
