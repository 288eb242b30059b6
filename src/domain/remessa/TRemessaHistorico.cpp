/*
 * Reads filings with their files, movements and status history from the database, and moves a
 * filing through its statuses, G to E to P. Each status change first loads the filing and checks
 * it, then opens a transaction, updates the rows, adds a history row and confirms. A movement's
 * result (null while pending, A accepted, R refused) can be set once the filing is P and until it
 * is applied to the provider register. Rejected input is reported by exception, and one thrown
 * inside a transaction leaves before Confirmar is reached. Queries and transactions share the
 * connection held in FDb.
 */
#include "TRemessaHistorico.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVFormat.h"
#include "MVString.h"
#include "TMVQuery.h"
#include "TMVTransacao.h"
#include "remessa/TRemessaCopiaExpansao.h"

namespace {

// Compared with the protocol after trimming, so 30 characters pass and 31 are refused.
constexpr int ProtocoloMaxLength = 30;
// Used in two ways: a longer refusal reason is rejected in MarcarMovimento, while a longer history
// description is silently cut in RegistrarSituacao.
constexpr int MotivoMaxLength = 1000;

// Common select for one filing or a list; callers append their where clause, so the trailing space
// has to stay. MOVIMENTOS adds up the quantities recorded per file, while ACEITOS and RECUSADOS
// count movement rows. A movement still without a result is in neither of those two counts, so
// they need not add up to MOVIMENTOS.
const char ResumoSQL[]
    = "select r.REMESSA_ID, r.OPERADORA_ID, r.OPERADORACOMPETENCIA_ID, r.COMPETENCIA, r.LOTE, r.USUARIO, "
      "r.DTGERACAO, r.PASTA, r.SITUACAO, r.DTENVIO, r.PROTOCOLO, r.DTPROCESSAMENTO, r.DTAPLICACAO, "
      "(select count(*) from REMESSAARQUIVO a where a.REMESSA_ID = r.REMESSA_ID) as ARQUIVOS, "
      "(select coalesce(sum(a.QUANTIDADE), 0) from REMESSAARQUIVO a where a.REMESSA_ID = r.REMESSA_ID) "
      "as MOVIMENTOS, "
      "(select count(*) from REMESSAMOVIMENTO m where m.REMESSA_ID = r.REMESSA_ID and m.SITUACAO = 'A') "
      "as ACEITOS, "
      "(select count(*) from REMESSAMOVIMENTO m where m.REMESSA_ID = r.REMESSA_ID and m.SITUACAO = 'R') "
      "as RECUSADOS "
      "from REMESSA r ";

// Maps the current row of a ResumoSQL query and does not move the cursor. The names must match the
// columns and aliases of that select, so a column added there is read here. Status is trimmed
// because the methods below compare it with one-letter literals, which a blank-padded value would
// not equal.
TRemessaResumo LerResumo(const TMVQuery &q)
{
    TRemessaResumo r;
    r.Remessa_ID = q.AsInteger(QStringLiteral("REMESSA_ID"));
    r.Operadora_ID = q.AsString(QStringLiteral("OPERADORA_ID")).trimmed();
    r.OperadoraCompetencia_ID = q.AsInteger(QStringLiteral("OPERADORACOMPETENCIA_ID"));
    r.Competencia = q.AsString(QStringLiteral("COMPETENCIA")).trimmed();
    r.Lote = q.AsInteger(QStringLiteral("LOTE"));
    r.Usuario = q.AsString(QStringLiteral("USUARIO"));
    r.DtGeracao = q.FieldByName(QStringLiteral("DTGERACAO")).toDateTime();
    r.Pasta = q.AsString(QStringLiteral("PASTA"));
    r.Situacao = q.AsString(QStringLiteral("SITUACAO")).trimmed();
    r.DtEnvio = q.FieldByName(QStringLiteral("DTENVIO")).toDate();
    r.Protocolo = q.AsString(QStringLiteral("PROTOCOLO"));
    r.DtProcessamento = q.FieldByName(QStringLiteral("DTPROCESSAMENTO")).toDate();
    // A filing not yet applied has a null here, and DtAplicacao then keeps its default instead of
    // receiving a converted null.
    const QVariant aplicacao = q.FieldByName(QStringLiteral("DTAPLICACAO"));
    if (!aplicacao.isNull())
        r.DtAplicacao = aplicacao.toDateTime();
    r.Arquivos = q.AsInteger(QStringLiteral("ARQUIVOS"));
    r.Movimentos = q.AsInteger(QStringLiteral("MOVIMENTOS"));
    r.Aceitos = q.AsInteger(QStringLiteral("ACEITOS"));
    r.Recusados = q.AsInteger(QStringLiteral("RECUSADOS"));
    return r;
}

// Being noreturn lets callers carry on after a failed check without an else; Exigir relies on this
// when it dereferences its optional.
[[noreturn]] void Recusar(const QString &mensagem)
{
    throw EMVException(mensagem);
}

} // namespace

TRemessaHistorico::TRemessaHistorico(const QSqlDatabase &db) : FDb(MVData::Resolve(db))
{
}

QList<TRemessaResumo> TRemessaHistorico::Listar(const QString &operadoraId, const QString &competencia) const
{
    // A month given as 2024/05 is searched as 202405. Text that is empty once slashes and blanks
    // are gone means no month filter, so the filings of the operator are listed for every month.
    const QString mes = QString(competencia).remove(QLatin1Char('/')).trimmed();
    TMVQuery query(QString::fromLatin1(ResumoSQL) + QStringLiteral("where r.OPERADORA_ID = :pOperadora_ID ")
                       + (mes.isEmpty() ? QString() : QStringLiteral("and r.COMPETENCIA = :pCompetencia "))
                       + QStringLiteral("order by r.COMPETENCIA desc, r.LOTE desc, r.REMESSA_ID desc"),
                   FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    // The parameter exists in the statement only when the month clause was added above, so both
    // places must test the same condition.
    if (!mes.isEmpty())
        query.ParamByName(QStringLiteral("pCompetencia"), mes);
    query.Open();
    QList<TRemessaResumo> remessas;
    for (; !query.Eof(); query.Next())
        remessas.append(LerResumo(query));
    return remessas;
}

// An unknown id gives an empty optional; Exigir turns that same case into an exception for callers
// that cannot go on without the filing.
std::optional<TRemessaResumo> TRemessaHistorico::Resumo(int remessaId) const
{
    TMVQuery query(QString::fromLatin1(ResumoSQL) + QStringLiteral("where r.REMESSA_ID = :pRemessa_ID"), FDb);
    query.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return LerResumo(query);
}

TRemessaResumo TRemessaHistorico::Exigir(int remessaId) const
{
    const auto resumo = Resumo(remessaId);
    if (!resumo)
        Recusar(QStringLiteral("Remessa %1 não encontrada.").arg(remessaId));
    return *resumo;
}

TRemessaDetalhe TRemessaHistorico::Detalhe(int remessaId) const
{
    TRemessaDetalhe detalhe;
    detalhe.Resumo = Exigir(remessaId);
    // Called before the movement rows are read. The methods that change movement results also call
    // it first, and do so before opening their own transaction.
    TRemessaCopiaExpansao(FDb).Expandir(remessaId);

    TMVQuery arquivos(QStringLiteral("select NOME, TIPOMOVIMENTO_ID, QUANTIDADE, TAMANHO, SHA256 from REMESSAARQUIVO "
                                     "where REMESSA_ID = :pRemessa_ID order by REMESSAARQUIVO_ID"),
                      FDb);
    arquivos.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    arquivos.Open();
    for (; !arquivos.Eof(); arquivos.Next())
        detalhe.Arquivos.append({arquivos.AsString(QStringLiteral("NOME")),
                                 arquivos.AsString(QStringLiteral("TIPOMOVIMENTO_ID")).trimmed(),
                                 arquivos.AsInteger(QStringLiteral("QUANTIDADE")),
                                 arquivos.FieldByName(QStringLiteral("TAMANHO")).toLongLong(),
                                 arquivos.AsString(QStringLiteral("SHA256"))});

    // The left join returns one row per plan and still returns a movement that has no plans, once,
    // with null plan columns. Ordering by movement id keeps the rows of one movement together,
    // which the loop below depends on.
    TMVQuery movimentos(QStringLiteral("select m.REMESSAMOVIMENTO_ID, m.MOVIMENTO_ID, m.TIPOMOVIMENTO_ID, "
                                       "m.PRESTADOR_ID, m.CNPJCPF, m.CNES, m.MUNICIPIO_ID, m.RAZAOSOCIAL, m.SITUACAO, "
                                       "m.MOTIVO, p.TIPOPLANO_ID, p.CODIGOPLANO from REMESSAMOVIMENTO m "
                                       "left join REMESSAMOVIMENTOPLANO p on p.REMESSAMOVIMENTO_ID = "
                                       "m.REMESSAMOVIMENTO_ID where m.REMESSA_ID = :pRemessa_ID "
                                       "order by m.REMESSAMOVIMENTO_ID, p.REMESSAMOVIMENTOPLANO_ID"),
                        FDb);
    movimentos.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    movimentos.Open();
    for (; !movimentos.Eof(); movimentos.Next()) {
        const int id = movimentos.AsInteger(QStringLiteral("REMESSAMOVIMENTO_ID"));
        // A new entry starts when the id differs from the last one added. For example, rows 7, 7,
        // 8, where 7 has two plans and 8 has none, give two entries with two plans and zero plans.
        // Without the ordering, a movement could appear twice.
        if (detalhe.Movimentos.isEmpty() || detalhe.Movimentos.last().RemessaMovimento_ID != id) {
            TRemessaMovimento m;
            m.RemessaMovimento_ID = id;
            m.Movimento_ID = movimentos.AsInteger(QStringLiteral("MOVIMENTO_ID"));
            m.TipoMovimento_ID = movimentos.AsString(QStringLiteral("TIPOMOVIMENTO_ID")).trimmed();
            m.Prestador_ID = movimentos.AsInteger(QStringLiteral("PRESTADOR_ID"));
            m.CNPJCPF = movimentos.AsString(QStringLiteral("CNPJCPF")).trimmed();
            m.CNES = movimentos.AsString(QStringLiteral("CNES")).trimmed();
            m.Municipio_ID = movimentos.AsInteger(QStringLiteral("MUNICIPIO_ID"));
            m.RazaoSocial = movimentos.AsString(QStringLiteral("RAZAOSOCIAL"));
            m.Situacao = movimentos.AsString(QStringLiteral("SITUACAO")).trimmed();
            m.Motivo = movimentos.AsString(QStringLiteral("MOTIVO"));
            detalhe.Movimentos.append(m);
        }
        // A movement without plans arrives with no code and adds nothing to the list; otherwise
        // the entry is the plan type, a space and the code.
        const QString codigo = movimentos.AsString(QStringLiteral("CODIGOPLANO")).trimmed();
        if (!codigo.isEmpty())
            detalhe.Movimentos.last().Planos.append(
                movimentos.AsString(QStringLiteral("TIPOPLANO_ID")).trimmed() + QLatin1Char(' ') + codigo);
    }

    // Ordered by id rather than by time, so rows written in the same instant, as MarcarProcessada
    // may do, still come out in the order they were inserted.
    TMVQuery historico(QStringLiteral("select SITUACAO, DTSITUACAO, DESCRICAO from REMESSASITUACAO "
                                      "where REMESSA_ID = :pRemessa_ID order by REMESSASITUACAO_ID"),
                       FDb);
    historico.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    historico.Open();
    for (; !historico.Eof(); historico.Next())
        detalhe.Historico.append({historico.AsString(QStringLiteral("SITUACAO")).trimmed(),
                                  historico.FieldByName(QStringLiteral("DTSITUACAO")).toDateTime(),
                                  historico.AsString(QStringLiteral("DESCRICAO"))});
    return detalhe;
}

// Adds a history row and leaves REMESSA untouched. Callers run it inside the transaction of the
// change it describes, so that both are confirmed together.
void TRemessaHistorico::RegistrarSituacao(int remessaId, const QString &situacao, const QString &descricao) const
{
    TMVQuery insert(QStringLiteral("insert into REMESSASITUACAO (REMESSASITUACAO_ID, REMESSA_ID, SITUACAO, DTSITUACAO, "
                                   "DESCRICAO) values (gen_id(REMESSASITUACAO_GEN, 1), :pRemessa_ID, :pSituacao, "
                                   "current_timestamp, :pDescricao)"),
                    FDb);
    insert.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    insert.ParamByName(QStringLiteral("pSituacao"), situacao);
    // The prefix of a description counts towards the limit. A 1000-character reason after
    // "Movimento 12 recusado: " makes 1023 characters, so the history loses the last 23, while
    // MOTIVO in the movement keeps the full reason.
    insert.ParamByName(QStringLiteral("pDescricao"), descricao.left(MotivoMaxLength));
    insert.Execute();
}

// Moves the filing on only if it is still in status de, which closes the gap between the caller's
// earlier read and this write. If two users both read G and the first one's change to E is
// committed, the second one's update matches no row and ends in the exception. The caller must
// have a transaction open, and valores must bind each placeholder used in atribuicoes, without
// reusing pRemessa_ID or pDe.
void TRemessaHistorico::AvancarSituacao(int remessaId, const QString &atribuicoes, const QString &de,
                                        const QList<QPair<QString, QVariant>> &valores) const
{
    // Only this class's fixed texts enter the statement; the values are bound.
    TMVQuery update(QStringLiteral("update REMESSA set ") + atribuicoes
                        + QStringLiteral(" where REMESSA_ID = :pRemessa_ID and SITUACAO = :pDe"),
                    FDb);
    for (const auto &[nome, valor] : valores)
        update.ParamByName(nome, valor);
    update.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    update.ParamByName(QStringLiteral("pDe"), de);
    update.Execute();
    if (update.RowsAffected() != 1)
        Recusar(QStringLiteral("A remessa %1 foi alterada por outro usuário. Consulte-a novamente.").arg(remessaId));
}

void TRemessaHistorico::MarcarEnviada(int remessaId, const QDate &data, const QString &protocolo) const
{
    const TRemessaResumo remessa = Exigir(remessaId);
    // Gives the user a precise message from the status just read; the condition inside
    // AvancarSituacao is what holds when someone else changes the filing in between.
    if (remessa.Situacao != QLatin1String("G"))
        Recusar(QStringLiteral("A remessa %1 já está %2; só uma remessa Gerada pode ser marcada como Enviada.")
                    .arg(remessaId)
                    .arg(TRemessaTextos::Situacao(remessa.Situacao)));
    const QString numero = protocolo.trimmed();
    if (numero.isEmpty())
        Recusar(QStringLiteral("Informe o número do protocolo de envio da remessa."));
    if (numero.size() > ProtocoloMaxLength)
        Recusar(QStringLiteral("O número do protocolo deve ter no máximo %1 caracteres.").arg(ProtocoloMaxLength));
    // Tested before the comparison below, because an invalid QDate sorts before valid ones and
    // would be reported as a date earlier than the generation.
    if (!data.isValid())
        Recusar(QStringLiteral("Informe a data de envio da remessa."));
    // Compares days, not times: a filing generated on the 10th at 15:00 may be marked as sent on
    // the 10th, but not on the 9th.
    if (data < remessa.DtGeracao.date())
        Recusar(QStringLiteral("A data de envio não pode ser anterior à geração da remessa (%1).")
                    .arg(MVFormat::FormatDate(remessa.DtGeracao.date())));

    TMVTransacao transacao(FDb);
    AvancarSituacao(remessaId, QStringLiteral("SITUACAO = 'E', DTENVIO = :pData, PROTOCOLO = :pProtocolo"),
                    QStringLiteral("G"),
                    {{QStringLiteral("pData"), data}, {QStringLiteral("pProtocolo"), numero}});
    // Both values go into a single arg call, so a percent sign followed by a digit in the typed
    // protocol is not taken for a place marker.
    RegistrarSituacao(remessaId, QStringLiteral("E"),
                      QStringLiteral("Enviada em %1, protocolo %2").arg(MVFormat::FormatDate(data), numero));
    transacao.Confirmar();
}

// Requires status E and a date not before the sending date; the same day is accepted. With
// aceitarTodos false, the movements keep their results as they are, and pending ones are settled
// later through AceitarPendentes or MarcarMovimento.
void TRemessaHistorico::MarcarProcessada(int remessaId, const QDate &data, bool aceitarTodos) const
{
    const TRemessaResumo remessa = Exigir(remessaId);
    if (remessa.Situacao != QLatin1String("E"))
        Recusar(QStringLiteral("A remessa %1 está %2; só uma remessa Enviada pode ser marcada como Processada.")
                    .arg(remessaId)
                    .arg(TRemessaTextos::Situacao(remessa.Situacao)));
    if (!data.isValid())
        Recusar(QStringLiteral("Informe a data do processamento da remessa."));
    if (data < remessa.DtEnvio)
        Recusar(QStringLiteral("A data do processamento não pode ser anterior ao envio da remessa (%1).")
                    .arg(MVFormat::FormatDate(remessa.DtEnvio)));

    TRemessaCopiaExpansao(FDb).Expandir(remessaId);
    TMVTransacao transacao(FDb);
    AvancarSituacao(remessaId, QStringLiteral("SITUACAO = 'P', DTPROCESSAMENTO = :pData"), QStringLiteral("E"),
                    {{QStringLiteral("pData"), data}});
    RegistrarSituacao(remessaId, QStringLiteral("P"),
                      QStringLiteral("Processada em %1").arg(MVFormat::FormatDate(data)));
    // Accepts the pending movements in the same transaction as the status change, so one is not
    // confirmed without the other. The count goes into a second history row, also under P.
    if (aceitarTodos) {
        TMVQuery aceitar(QStringLiteral("update REMESSAMOVIMENTO set SITUACAO = 'A', MOTIVO = null "
                                        "where REMESSA_ID = :pRemessa_ID and SITUACAO is null"),
                         FDb);
        aceitar.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
        aceitar.Execute();
        RegistrarSituacao(remessaId, QStringLiteral("P"),
                          QStringLiteral("%1 movimento(s) aceito(s)").arg(aceitar.RowsAffected()));
    }
    transacao.Confirmar();
}

// Settles what is left after refusals were entered one by one: the null test in the update leaves
// rows already marked A or R alone. With nothing pending it still succeeds and records a count of
// 0.
void TRemessaHistorico::AceitarPendentes(int remessaId) const
{
    const TRemessaResumo remessa = Exigir(remessaId);
    if (remessa.Situacao != QLatin1String("P"))
        Recusar(QStringLiteral("A remessa %1 está %2; o resultado dos movimentos só é informado numa remessa "
                               "Processada.")
                    .arg(remessaId)
                    .arg(TRemessaTextos::Situacao(remessa.Situacao)));
    // Needed besides the status check, since an applied filing that reaches this point still has
    // status P. Changing results now would make them disagree with what was applied to the
    // register.
    if (remessa.Aplicada())
        Recusar(QStringLiteral("A remessa %1 já foi aplicada ao cadastro de prestadores; o resultado dos "
                               "movimentos não pode mais ser alterado.")
                    .arg(remessaId));
    TRemessaCopiaExpansao(FDb).Expandir(remessaId);
    TMVTransacao transacao(FDb);
    TMVQuery aceitar(QStringLiteral("update REMESSAMOVIMENTO set SITUACAO = 'A', MOTIVO = null "
                                    "where REMESSA_ID = :pRemessa_ID and SITUACAO is null"),
                     FDb);
    aceitar.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    aceitar.Execute();
    RegistrarSituacao(remessaId, QStringLiteral("P"),
                      QStringLiteral("%1 movimento(s) aceito(s)").arg(aceitar.RowsAffected()));
    transacao.Confirmar();
}

// Sets the result of one movement and, unlike AceitarPendentes, replaces a result already given,
// so a refusal can become an acceptance and the reverse. The same status and not-yet-applied
// conditions hold.
void TRemessaHistorico::MarcarMovimento(int remessaId, int remessaMovimentoId, bool aceito,
                                        const QString &motivo) const
{
    const TRemessaResumo remessa = Exigir(remessaId);
    if (remessa.Situacao != QLatin1String("P"))
        Recusar(QStringLiteral("A remessa %1 está %2; o resultado dos movimentos só é informado numa remessa "
                               "Processada.")
                    .arg(remessaId)
                    .arg(TRemessaTextos::Situacao(remessa.Situacao)));
    if (remessa.Aplicada())
        Recusar(QStringLiteral("A remessa %1 já foi aplicada ao cadastro de prestadores; o resultado dos "
                               "movimentos não pode mais ser alterado.")
                    .arg(remessaId));
    const QString razao = motivo.trimmed();
    // A reason is required for a refusal only. The length limit below applies to an acceptance
    // too, although the text is then not stored.
    if (!aceito && razao.isEmpty())
        Recusar(QStringLiteral("Informe o motivo da recusa dado pela ANS."));
    if (razao.size() > MotivoMaxLength)
        Recusar(QStringLiteral("O motivo da recusa deve ter no máximo %1 caracteres.").arg(MotivoMaxLength));

    TRemessaCopiaExpansao(FDb).Expandir(remessaId);
    TMVTransacao transacao(FDb);
    // Matching on both ids keeps a movement of another filing from being changed through this one.
    TMVQuery update(QStringLiteral("update REMESSAMOVIMENTO set SITUACAO = :pSituacao, MOTIVO = :pMotivo "
                                   "where REMESSA_ID = :pRemessa_ID and REMESSAMOVIMENTO_ID = :pId"),
                    FDb);
    update.ParamByName(QStringLiteral("pSituacao"), aceito ? QStringLiteral("A") : QStringLiteral("R"));
    // An acceptance binds a null, which clears the reason left by an earlier refusal.
    update.ParamByName(QStringLiteral("pMotivo"), aceito ? QVariant() : QVariant(razao));
    update.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    update.ParamByName(QStringLiteral("pId"), remessaMovimentoId);
    update.Execute();
    // No row matched means the movement id is unknown or belongs to another filing; the exception
    // leaves before the history row is written.
    if (update.RowsAffected() != 1)
        Recusar(QStringLiteral("O movimento %1 não pertence à remessa %2.").arg(remessaMovimentoId).arg(remessaId));
    // The reason is filled in by the last arg call, so place markers typed inside it are left as
    // they are.
    RegistrarSituacao(remessaId, QStringLiteral("P"),
                      aceito ? QStringLiteral("Movimento %1 aceito").arg(remessaMovimentoId)
                             : QStringLiteral("Movimento %1 recusado: %2").arg(remessaMovimentoId).arg(razao));
    transacao.Confirmar();
}
