/*
 * Turns the compressed copy held in REMESSA.COPIA into rows of REMESSAMOVIMENTO and
 * REMESSAMOVIMENTOPLANO. A COPIA that is not null is what marks a filing as still to be expanded,
 * so both the queries for one filing and those for an operator test that column. One filing is one
 * transaction: the copy is read and decoded, two blocks of ids are reserved, the movements go in,
 * then their plan links, and COPIA is cleared last. Leaving before the transaction is confirmed
 * discards the rows.
 */
#include "TRemessaCopiaExpansao.h"

#include "EMVException.h"
#include "MVData.h"
#include "TMVInsercaoEmLote.h"
#include "TMVQuery.h"
#include "TMVTransacao.h"
#include "TRemessaCopia.h"

#include <QVariant>

namespace {

// A QVariant built from a type alone is null but still says which type it is, unlike a default
// QVariant, which has none.
const QVariant NuloInteiro{QMetaType::fromType<int>()};
const QVariant NuloTexto{QMetaType::fromType<QString>()};

// Empty text becomes null in the row, so the table does not tell an empty field from a missing
// one.
QVariant Texto(const QString &texto)
{
    return texto.isEmpty() ? NuloTexto : QVariant(texto);
}

// The flag decides, not the value: 0 with nulo false is stored as 0, and with nulo true as null.
QVariant Inteiro(qint64 valor, bool nulo)
{
    return nulo ? NuloInteiro : QVariant(valor);
}

// The order must match LinhaMovimento value by value (21 of each): the pairing is by position, so
// a column added here needs its value at the same place there.
QStringList ColunasMovimento()
{
    return {QStringLiteral("REMESSAMOVIMENTO_ID"), QStringLiteral("REMESSA_ID"), QStringLiteral("MOVIMENTO_ID"),
            QStringLiteral("TIPOMOVIMENTO_ID"), QStringLiteral("PRESTADOR_ID"), QStringLiteral("CNPJCPF"),
            QStringLiteral("CNES"), QStringLiteral("MUNICIPIO_ID"), QStringLiteral("CLASSIFICACAO_ID"),
            QStringLiteral("RAZAOSOCIAL"), QStringLiteral("RELACAOOPERADORA_ID"),
            QStringLiteral("TIPOCONTRATUALIZACAO_ID"), QStringLiteral("REGISTROANSINTERMEDIARIA"),
            QStringLiteral("DTCONTRATUALIZACAO"), QStringLiteral("DTINICIOPRESTSERVICO"),
            QStringLiteral("DISPSERVICO_ID"), QStringLiteral("URGENCIAEMERGENCIA"), QStringLiteral("ALTERACHAVEATUAL"),
            QStringLiteral("CNPJCPFATUAL"), QStringLiteral("CNESATUAL"), QStringLiteral("MUNICIPIO_IDATUAL")};
}

QList<QVariant> LinhaMovimento(int id, int remessaId, const TRemessaMovimentoCopia &m)
{
    return {id,
            remessaId,
            m.Movimento_ID,
            m.TipoMovimento_ID,
            Inteiro(m.Prestador_ID, m.Prestador_IDNulo),
            Texto(m.CNPJCPF),
            Texto(m.CNES),
            Inteiro(m.Municipio_ID, m.Municipio_IDNulo),
            Texto(m.Classificacao_ID),
            Texto(m.RazaoSocial),
            Texto(m.RelacaoOperadora_ID),
            Texto(m.TipoContratualizacao_ID),
            Texto(m.RegistroANSIntermediaria),
            m.DtContratualizacao.isValid() ? QVariant(m.DtContratualizacao) : QVariant(QMetaType::fromType<QDate>()),
            m.DtInicioPrestServico.isValid() ? QVariant(m.DtInicioPrestServico)
                                             : QVariant(QMetaType::fromType<QDate>()),
            Texto(m.DispServico_ID),
            Texto(m.UrgenciaEmergencia),
            Texto(m.AlteraChaveAtual),
            Texto(m.CNPJCPFAtual),
            Texto(m.CNESAtual),
            Inteiro(m.Municipio_IDAtual, m.Municipio_IDAtualNulo)};
}

} // namespace

TRemessaCopiaExpansao::TRemessaCopiaExpansao(const QSqlDatabase &db) : FDb(MVData::Resolve(db))
{
}

bool TRemessaCopiaExpansao::Pendente(int remessaId) const
{
    TMVQuery query(QStringLiteral("select 1 from REMESSA where REMESSA_ID = :pRemessa_ID and COPIA is not null"), FDb);
    query.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    query.Open();
    return !query.Eof();
}

// May be called again for the same filing: without a copy it returns at once. A failure is passed
// on only when the copy is still there afterwards, that is, when the rows are still to be made.
void TRemessaCopiaExpansao::Expandir(int remessaId) const
{
    if (!Pendente(remessaId))
        return;
    try {
        Fazer(remessaId);
    } catch (const EMVException &) {
        // Another process made the rows first: its update of the filing
        // conflicted with ours, and the rows are there.
        if (Pendente(remessaId))
            throw;
    }
}

QList<int> TRemessaCopiaExpansao::Pendentes(const QString &operadoraId) const
{
    QList<int> pendentes;
    TMVQuery query(QStringLiteral("select REMESSA_ID from REMESSA where OPERADORA_ID = :pOperadora_ID and "
                                  "COPIA is not null order by REMESSA_ID"),
                   FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query.Open();
    for (; !query.Eof(); query.Next())
        pendentes.append(query.Value(0).toInt());
    return pendentes;
}

bool TRemessaCopiaExpansao::HaPendentes(const QString &operadoraId) const
{
    return !Pendentes(operadoraId).isEmpty();
}

void TRemessaCopiaExpansao::ExpandirPendentes(const QString &operadoraId) const
{
    // The ids are all read before the first expansion, so clearing COPIA on the way does not
    // disturb the loop. An exception ends the loop, but the filings already done stay done, each
    // having its own transaction.
    for (const int remessaId : Pendentes(operadoraId))
        Expandir(remessaId);
}

int TRemessaCopiaExpansao::Reservar(const char *generator, int quantidade) const
{
    // gen_id advances the generator by the whole block and returns its last value, so the first is
    // worked out: 50 ids with 150 returned gives 150 - 50 + 1 = 101, for 101 to 150. A rollback
    // does not give the ids back, so gaps in the numbering are normal.
    TMVQuery query(QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE").arg(QLatin1String(generator)).arg(quantidade),
                   FDb);
    query.Open();
    return query.Value(0).toInt() - quantidade + 1;
}

void TRemessaCopiaExpansao::Fazer(int remessaId) const
{
    TMVTransacao transacao(FDb, QStringLiteral("Não foi possível iniciar a leitura da remessa no banco de dados."));
    QByteArray copia;
    {
        TMVQuery query(QStringLiteral("select COPIA from REMESSA where REMESSA_ID = :pRemessa_ID"), FDb);
        query.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
        query.Open();
        // Read again inside the transaction, because the copy may have gone since Pendente looked;
        // then there is nothing to make.
        if (query.Eof() || query.Value(0).isNull())
            return;
        copia = query.Value(0).toByteArray();
    }
    // Raises when the bytes are not a whole copy, before an id is taken or a row written, so COPIA
    // stays as it was.
    const QList<TRemessaMovimentoCopia> movimentos = TRemessaCopia::Ler(copia);
    int vinculos = 0;
    // The links are counted beforehand so that their ids can be reserved in one call.
    for (const TRemessaMovimentoCopia &m : movimentos)
        vinculos += static_cast<int>(m.Planos.size());

    const QString erro = QStringLiteral("Erro ao gravar os movimentos da remessa.");
    TMVInsercaoEmLote linhas(FDb, QStringLiteral("REMESSAMOVIMENTO"), ColunasMovimento(), 25, erro);
    TMVInsercaoEmLote planos(FDb, QStringLiteral("REMESSAMOVIMENTOPLANO"),
                             {QStringLiteral("REMESSAMOVIMENTOPLANO_ID"), QStringLiteral("REMESSAMOVIMENTO_ID"),
                              QStringLiteral("TIPOPLANO_ID"), QStringLiteral("CODIGOPLANO")},
                             100, erro);
    int movimentoId = movimentos.isEmpty() ? 0 : Reservar("REMESSAMOVIMENTO_GEN", static_cast<int>(movimentos.size()));
    int planoId = vinculos == 0 ? 0 : Reservar("REMESSAMOVIMENTOPLANO_GEN", vinculos);
    for (const TRemessaMovimentoCopia &m : movimentos)
        linhas.Adicionar(LinhaMovimento(movimentoId++, remessaId, m));
    // The movements are all written before the first link is added, since a link refers to its
    // movement's id.
    linhas.Gravar();
    // Goes back to the first id of the block: three movements from 101 leave the counter at 104,
    // and 104 - 3 = 101. The loop below walks the same list in the same order, so each link gets
    // the id its movement was given.
    movimentoId -= static_cast<int>(movimentos.size());
    for (const TRemessaMovimentoCopia &m : movimentos) {
        for (const auto &[tipo, codigo] : m.Planos)
            planos.Adicionar({planoId++, movimentoId, tipo, codigo});
        ++movimentoId;
    }
    planos.Gravar();

    // The condition on COPIA makes this update the claim on the filing: a copy already cleared
    // matches no row.
    TMVQuery limpar(QStringLiteral("update REMESSA set COPIA = null where REMESSA_ID = :pRemessa_ID and "
                                   "COPIA is not null"),
                    FDb);
    limpar.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    limpar.Execute();
    if (limpar.RowsAffected() != 1)
        return; // made by someone else meanwhile: ours rolls back
    transacao.Confirmar();
}
