/*
 * Carries the accepted movements of a processed filing into the provider register. Previa and
 * Aplicar both run Executar inside a transaction: Previa undoes it, while Aplicar marks the filing
 * as applied and commits, so the preview tells what the real statements did. Executar checks the
 * filing, reads its movements and passes each to Processar, which finds the provider by its key
 * and includes, updates, deletes or links it. Each movement yields a TAlteracao: Mudancas holds
 * the texts to show, AlteraCadastro whether the register changed. Order matters, since later
 * movements see what earlier ones wrote.
 */
#include "TRemessaAplicacao.h"

#include "EMVException.h"
#include "MVData.h"
#include "MVFormat.h"
#include "TMVQuery.h"
#include "TMVTransacao.h"
#include "TRemessaHistorico.h"

#include <iterator>

namespace {

// The provider's data columns a movement carries, same name in the filed
// copy and in the register.
struct TCampo {
    // Goes into the SQL text as it is and, with a "p" in front, names the parameter; it must
    // therefore stay a constant of the code.
    const char *Coluna;
    // Label of the column in the change texts, read as UTF-8.
    const char *Rotulo;
};
// The order is a contract: TMovimentoArquivado::Valores follows it position by position, and
// Processar takes the company name from position 1. CNPJCPF, CNES and MUNICIPIO_ID are not here
// because they form the key, which AtualizarDados changes by rules of its own.
const TCampo Campos[] = {
    {"CLASSIFICACAO_ID", "Classificação"},
    {"RAZAOSOCIAL", "Razão Social"},
    {"RELACAOOPERADORA_ID", "Relação com a Operadora"},
    {"TIPOCONTRATUALIZACAO_ID", "Tipo de Contratualização"},
    {"REGISTROANSINTERMEDIARIA", "Registro ANS Intermediária"},
    {"DTCONTRATUALIZACAO", "Data de Contratualização"},
    {"DTINICIOPRESTSERVICO", "Início da Prestação de Serviço"},
    {"DISPSERVICO_ID", "Disponibilidade do Serviço"},
    {"URGENCIAEMERGENCIA", "Urgência/Emergência"},
};

// NULL, "" and a text of blanks all count as not informed; a number 0 does not, as its text is
// "0".
bool Vazio(const QVariant &valor)
{
    return valor.isNull() || valor.toString().trimmed().isEmpty();
}

// Key as shown in the texts, with "-" for a blank part: "CNPJ/CPF 123, CNES -, município 10".
QString Chave(const QString &cnpjcpf, const QString &cnes, int municipio)
{
    return QStringLiteral("CNPJ/CPF %1, CNES %2, município %3")
        .arg(cnpjcpf.isEmpty() ? QStringLiteral("-") : cnpjcpf, cnes.isEmpty() ? QStringLiteral("-") : cnes)
        .arg(municipio);
}

} // namespace

// One accepted movement as read from the filed copy (REMESSAMOVIMENTO), with its plans from
// REMESSAMOVIMENTOPLANO.
struct TRemessaAplicacao::TMovimentoArquivado {
    // Also groups the joined rows: a change of this key starts a new movement in LerAceitos.
    int RemessaMovimento_ID = 0;
    // "I", "A" or "E"; Processar takes any other letter as a linking.
    QString Tipo;
    // The key as filed. In an alteration that changes the key this is the new one, where a blank
    // part means "unchanged".
    QString CNPJCPF, CNES;
    int Municipio_ID = 0;
    // Counts for type "A" alone: the provider is then looked up by the three "Atual" fields below,
    // which hold the key before the change.
    bool AlteraChave = false;
    QString CNPJCPFAtual, CNESAtual;
    int Municipio_IDAtual = 0;
    QList<QVariant> Valores; // one per Campos entry
    QList<QPair<QString, QString>> Planos; // type, code
};

// The resolved connection is kept and given to the transaction and to each query, so that they all
// work within the same transaction.
TRemessaAplicacao::TRemessaAplicacao(const QSqlDatabase &db) : FDb(MVData::Resolve(db))
{
}

// Returns the summary of a filing that can be applied, or raises with the reason. It writes
// nothing, and the order of the tests decides which reason is shown. With 10 movements, 7 accepted
// and 2 refused, SemResultado() is 1 and the filing is held back.
TRemessaResumo TRemessaAplicacao::Verificar(int remessaId) const
{
    const auto remessa = TRemessaHistorico(FDb).Resumo(remessaId);
    if (!remessa)
        throw EMVException(QStringLiteral("Remessa %1 não encontrada.").arg(remessaId));
    // Tested before the status because applying fills DTAPLICACAO and leaves the status at "P":
    // the status alone would not tell an applied filing apart.
    if (remessa->Aplicada())
        throw EMVException(QStringLiteral("A remessa %1 já foi aplicada ao cadastro de prestadores em %2; nada foi "
                                          "alterado.")
                               .arg(remessaId)
                               .arg(MVFormat::FormatDate(remessa->DtAplicacao.date()) + QLatin1Char(' ')
                                    + MVFormat::FormatTime(remessa->DtAplicacao.time())));
    if (remessa->Situacao != QLatin1String("P"))
        throw EMVException(QStringLiteral("A remessa %1 está %2; só uma remessa Processada pode ser aplicada ao "
                                          "cadastro de prestadores.")
                               .arg(remessaId)
                               .arg(TRemessaTextos::Situacao(remessa->Situacao)));
    if (remessa->SemResultado() > 0)
        throw EMVException(QStringLiteral("A remessa %1 tem %2 movimento(s) sem resultado. Informe se cada movimento "
                                          "foi aceito ou recusado antes de aplicá-la ao cadastro.")
                               .arg(remessaId)
                               .arg(remessa->SemResultado()));
    return *remessa;
}

// Runs the same statements as Aplicar and then undoes them. The texts thus count with the effect
// of earlier movements: a linking finds the provider that an inclusion of the same filing has just
// created. A filing that cannot be applied raises here as well.
QList<TRemessaAplicacao::TAlteracao> TRemessaAplicacao::Previa(int remessaId) const
{
    TMVTransacao transacao(FDb);
    QList<TAlteracao> alteracoes = Executar(remessaId);
    transacao.Desfazer();
    return alteracoes;
}

// Register, mark and history line go in one transaction, so the register does not change without
// the filing being marked. An exception on the way leaves before the commit.
QList<TRemessaAplicacao::TAlteracao> TRemessaAplicacao::Aplicar(int remessaId) const
{
    TMVTransacao transacao(FDb);
    QList<TAlteracao> alteracoes = Executar(remessaId);
    // Verificar already looked at this, but another run may have applied the filing since. The
    // condition on DTAPLICACAO repeats the test at the moment of writing: then no row is affected,
    // and the exception keeps the movements from being committed twice.
    TMVQuery marcar(QStringLiteral("update REMESSA set DTAPLICACAO = current_timestamp where REMESSA_ID = :pRemessa_ID "
                                   "and DTAPLICACAO is null"),
                    FDb);
    marcar.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    marcar.Execute();
    if (marcar.RowsAffected() != 1)
        throw EMVException(QStringLiteral("A remessa %1 já foi aplicada ao cadastro de prestadores; nada foi alterado.")
                               .arg(remessaId));
    // Counts the movements that changed the register; those that found it already as filed add
    // nothing.
    int alterados = 0;
    for (const TAlteracao &a : std::as_const(alteracoes))
        alterados += a.AlteraCadastro ? 1 : 0;
    // The status is repeated as 'P' because applying does not change it; the description is what
    // tells this history line apart.
    TMVQuery historico(QStringLiteral("insert into REMESSASITUACAO (REMESSASITUACAO_ID, REMESSA_ID, SITUACAO, "
                                      "DTSITUACAO, DESCRICAO) values (gen_id(REMESSASITUACAO_GEN, 1), :pRemessa_ID, "
                                      "'P', current_timestamp, :pDescricao)"),
                       FDb);
    historico.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    historico.ParamByName(QStringLiteral("pDescricao"),
                          QStringLiteral("Aplicada ao cadastro de prestadores: %1 prestador(es) alterado(s)").arg(alterados));
    historico.Execute();
    transacao.Confirmar();
    return alteracoes;
}

// Works in the caller's transaction and neither commits nor undoes it. Verificar comes first, so a
// filing that may not be applied raises before any write. The operator comes from the filing
// itself, not from the application.
QList<TRemessaAplicacao::TAlteracao> TRemessaAplicacao::Executar(int remessaId) const
{
    const TRemessaResumo remessa = Verificar(remessaId);
    QList<TAlteracao> alteracoes;
    for (const TMovimentoArquivado &m : LerAceitos(remessaId))
        alteracoes.append(Processar(remessa.Operadora_ID, m));
    return alteracoes;
}

// Reads movements and plans in one joined query, so a movement with three plans comes as three
// rows and one without plans as a single row with null plan columns; the loop folds them back. The
// position() in the "order by" gives I = 1, A = 2, E = 3, V = 4, and the movement key after it
// keeps the rows of one movement together.
QList<TRemessaAplicacao::TMovimentoArquivado> TRemessaAplicacao::LerAceitos(int remessaId) const
{
    QString colunas;
    // Each name ends in a comma, so that the list fits at %1 between MUNICIPIO_IDATUAL and the
    // plan columns.
    for (const TCampo &campo : Campos)
        colunas += QStringLiteral("m.%1, ").arg(QLatin1String(campo.Coluna));
    // In the order the files go: inclusions, alterations, exclusions, linkings.
    TMVQuery query(QStringLiteral("select m.REMESSAMOVIMENTO_ID, m.TIPOMOVIMENTO_ID, m.CNPJCPF, m.CNES, m.MUNICIPIO_ID, "
                                  "m.ALTERACHAVEATUAL, m.CNPJCPFATUAL, m.CNESATUAL, m.MUNICIPIO_IDATUAL, %1"
                                  "p.TIPOPLANO_ID, p.CODIGOPLANO from REMESSAMOVIMENTO m "
                                  "left join REMESSAMOVIMENTOPLANO p on p.REMESSAMOVIMENTO_ID = m.REMESSAMOVIMENTO_ID "
                                  "where m.REMESSA_ID = :pRemessa_ID and m.SITUACAO = 'A' "
                                  "order by position(m.TIPOMOVIMENTO_ID in 'IAEV'), m.REMESSAMOVIMENTO_ID, "
                                  "p.REMESSAMOVIMENTOPLANO_ID")
                       .arg(colunas),
                   FDb);
    query.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    query.Open();
    QList<TMovimentoArquivado> movimentos;
    for (; !query.Eof(); query.Next()) {
        const int id = query.AsInteger(QStringLiteral("REMESSAMOVIMENTO_ID"));
        // Looking at the last movement is enough because its rows are adjacent: keys 5, 5, 8 give
        // two movements, the first with two plans.
        if (movimentos.isEmpty() || movimentos.last().RemessaMovimento_ID != id) {
            TMovimentoArquivado m;
            m.RemessaMovimento_ID = id;
            // Trimming removes padding that would make the comparisons with "I", "A" or "S" fail,
            // and the key lookup too.
            m.Tipo = query.AsString(QStringLiteral("TIPOMOVIMENTO_ID")).trimmed();
            m.CNPJCPF = query.AsString(QStringLiteral("CNPJCPF")).trimmed();
            m.CNES = query.AsString(QStringLiteral("CNES")).trimmed();
            m.Municipio_ID = query.AsInteger(QStringLiteral("MUNICIPIO_ID"));
            m.AlteraChave = query.AsString(QStringLiteral("ALTERACHAVEATUAL")).trimmed() == QLatin1String("S");
            m.CNPJCPFAtual = query.AsString(QStringLiteral("CNPJCPFATUAL")).trimmed();
            m.CNESAtual = query.AsString(QStringLiteral("CNESATUAL")).trimmed();
            m.Municipio_IDAtual = query.AsInteger(QStringLiteral("MUNICIPIO_IDATUAL"));
            // Kept as variants in the order of Campos, so that NULLs and dates reach the register
            // without passing through text.
            for (const TCampo &campo : Campos)
                m.Valores.append(query.FieldByName(QLatin1String(campo.Coluna)));
            movimentos.append(m);
        }
        const QString codigo = query.AsString(QStringLiteral("CODIGOPLANO")).trimmed();
        // The left join gives a null code to a movement without plans; its list then stays empty.
        if (!codigo.isEmpty())
            movimentos.last().Planos.append({query.AsString(QStringLiteral("TIPOPLANO_ID")).trimmed(), codigo});
    }
    return movimentos;
}

// Returns the provider's key, or 0 when there is none. Blank and NULL count as the same on both
// sides, so a provider stored with a NULL CNES is found by a movement filed with "", and a NULL
// municipality equals 0. The casts give the parameters a type inside coalesce, where no column
// supplies one. When several rows match, the lowest key is taken.
int TRemessaAplicacao::Localizar(const QString &operadoraId, const QString &cnpjcpf, const QString &cnes,
                                 int municipio) const
{
    TMVQuery query(QStringLiteral("select first 1 PRESTADOR_ID from PRESTADOR where OPERADORA_ID = :pOperadora_ID and "
                                  "trim(coalesce(CNPJCPF, '')) = coalesce(cast(:pCNPJCPF as varchar(15)), '') and "
                                  "trim(coalesce(CNES, '')) = coalesce(cast(:pCNES as varchar(7)), '') and "
                                  "coalesce(MUNICIPIO_ID, 0) = :pMunicipio_ID order by PRESTADOR_ID"),
                   FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    query.ParamByName(QStringLiteral("pCNPJCPF"), cnpjcpf);
    query.ParamByName(QStringLiteral("pCNES"), cnes);
    query.ParamByName(QStringLiteral("pMunicipio_ID"), municipio);
    query.Open();
    return query.Eof() ? 0 : query.Value(0).toInt();
}

// Chooses the action from the kind of movement and from whether the provider exists. An inclusion
// of a provider that is already there becomes an update, so no second row with the same key
// appears. For the other kinds a missing provider leaves a text and no change, and the filing goes
// on.
TRemessaAplicacao::TAlteracao TRemessaAplicacao::Processar(const QString &operadoraId,
                                                          const TMovimentoArquivado &m) const
{
    TAlteracao alteracao;
    alteracao.RemessaMovimento_ID = m.RemessaMovimento_ID;
    alteracao.TipoMovimento_ID = m.Tipo;
    // Position 1 is RAZAOSOCIAL in Campos.
    const QString razao = MVFormat::FormatValue(m.Valores.at(1));
    // An alteration that changes the key finds the provider by the key it had.
    const bool chaveAntiga = m.Tipo == QLatin1String("A") && m.AlteraChave;
    const QString cnpjcpf = chaveAntiga ? m.CNPJCPFAtual : m.CNPJCPF;
    const QString cnes = chaveAntiga ? m.CNESAtual : m.CNES;
    const int municipio = chaveAntiga ? m.Municipio_IDAtual : m.Municipio_ID;
    // Shows the key used for the search, so a change of key is listed under the old one. Without a
    // company name the key stands alone.
    alteracao.Prestador = (razao.isEmpty() ? QString() : razao + QStringLiteral(" — ")) + Chave(cnpjcpf, cnes, municipio);

    const int prestadorId = Localizar(operadoraId, cnpjcpf, cnes, municipio);
    if (m.Tipo == QLatin1String("I")) {
        if (prestadorId == 0)
            Incluir(operadoraId, m, alteracao);
        else {
            // An inclusion files the whole provider, hence true: a value left blank is compared as
            // well and clears the column.
            AtualizarDados(prestadorId, m, true, alteracao);
            Vincular(operadoraId, prestadorId, m, alteracao);
        }
    } else if (prestadorId == 0) {
        alteracao.Mudancas.append(m.Tipo == QLatin1String("E")
                                      ? QStringLiteral("O prestador já não está no cadastro.")
                                      : QStringLiteral("O prestador não foi encontrado no cadastro; nada a alterar."));
    } else if (m.Tipo == QLatin1String("A")) {
        // An alteration brings what changes, hence false: a value left blank leaves the column as
        // it is.
        AtualizarDados(prestadorId, m, false, alteracao);
        Vincular(operadoraId, prestadorId, m, alteracao);
    } else if (m.Tipo == QLatin1String("E")) {
        Excluir(prestadorId, alteracao);
    } else {
        Vincular(operadoraId, prestadorId, m, alteracao);
    }
    // Guarantees at least one text for each movement, so that none is listed without an
    // explanation.
    if (alteracao.Mudancas.isEmpty())
        alteracao.Mudancas.append(QStringLiteral("O cadastro já está assim; nada a alterar."));
    return alteracao;
}

// Inserts the provider from the filed values and then links its plans. Columns and placeholders
// are built in the same loop, which keeps them paired: CLASSIFICACAO_ID brings :pCLASSIFICACAO_ID.
void TRemessaAplicacao::Incluir(const QString &operadoraId, const TMovimentoArquivado &m, TAlteracao &alteracao) const
{
    // The key is taken before the insert because Vincular needs it afterwards.
    const int prestadorId = MVData::GetNextId(QStringLiteral("PRESTADOR"), QStringLiteral("PRESTADOR_ID"), FDb);
    QString colunas = QStringLiteral("PRESTADOR_ID, OPERADORA_ID, CNPJCPF, CNES, MUNICIPIO_ID, DTULTIMAALTERACAO");
    QString valores = QStringLiteral(":pPrestador_ID, :pOperadora_ID, :pCNPJCPF, :pCNES, :pMunicipio_ID, current_date");
    for (const TCampo &campo : Campos) {
        colunas += QStringLiteral(", ") + QLatin1String(campo.Coluna);
        valores += QStringLiteral(", :p") + QLatin1String(campo.Coluna);
    }
    TMVQuery insert(QStringLiteral("insert into PRESTADOR (%1) values (%2)").arg(colunas, valores), FDb);
    insert.ParamByName(QStringLiteral("pPrestador_ID"), prestadorId);
    insert.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
    // Blank parts of the key are stored as NULL; Localizar reads NULL as blank, so later movements
    // still find this provider.
    insert.ParamByName(QStringLiteral("pCNPJCPF"), m.CNPJCPF.isEmpty() ? QVariant() : QVariant(m.CNPJCPF));
    insert.ParamByName(QStringLiteral("pCNES"), m.CNES.isEmpty() ? QVariant() : QVariant(m.CNES));
    insert.ParamByName(QStringLiteral("pMunicipio_ID"), m.Municipio_ID);
    // The index serves both lists, which holds as long as Valores has one entry per entry of
    // Campos. Blank values go as NULL.
    for (qsizetype i = 0; i < m.Valores.size(); ++i)
        insert.ParamByName(QStringLiteral("p") + QLatin1String(Campos[i].Coluna),
                           Vazio(m.Valores.at(i)) ? QVariant() : m.Valores.at(i));
    insert.Execute();
    alteracao.AlteraCadastro = true;
    alteracao.Mudancas.append(QStringLiteral("Incluir o prestador no cadastro."));
    // Comes after the insert because the links point to the provider's row.
    Vincular(operadoraId, prestadorId, m, alteracao);
}

// Compares the filed values with the row, writes the columns that differ and records each
// difference as a text. atribuicoes and novos grow together, so position i of one belongs to
// position i of the other. When nothing differs there is no update, and both DTULTIMAALTERACAO and
// AlteraCadastro stay as they were.
void TRemessaAplicacao::AtualizarDados(int prestadorId, const TMovimentoArquivado &m, bool todosOsCampos,
                                       TAlteracao &alteracao) const
{
    QString colunas = QStringLiteral("CNPJCPF, CNES, MUNICIPIO_ID");
    for (const TCampo &campo : Campos)
        colunas += QStringLiteral(", ") + QLatin1String(campo.Coluna);
    // Read within the current transaction, so changes made by earlier movements of the filing
    // already count as the old values.
    TMVQuery atual(QStringLiteral("select %1 from PRESTADOR where PRESTADOR_ID = :pPrestador_ID").arg(colunas), FDb);
    atual.ParamByName(QStringLiteral("pPrestador_ID"), prestadorId);
    atual.Open();

    QStringList atribuicoes;
    QList<QVariant> novos;
    // Old and new are compared by their formatted text, so values that read the same count as
    // equal even when their types differ.
    auto comparar = [&](const char *coluna, const QString &rotulo, const QVariant &novo) {
        const QVariant antigo = atual.FieldByName(QLatin1String(coluna));
        if (MVFormat::FormatValue(antigo) == MVFormat::FormatValue(novo))
            return;
        // Both %1 are replaced by the same name: "CNES = :pCNES".
        atribuicoes.append(QStringLiteral("%1 = :p%1").arg(QLatin1String(coluna)));
        novos.append(Vazio(novo) ? QVariant() : novo);
        alteracao.Mudancas.append(
            QStringLiteral("%1: \"%2\" → \"%3\"")
                .arg(rotulo, MVFormat::FormatValue(antigo), MVFormat::FormatValue(novo)));
    };
    // An alteration that changes the key brings the informed parts of the new one.
    if (m.Tipo == QLatin1String("A") && m.AlteraChave) {
        // A blank part, or municipality 0, means that this part of the key stays; passing it on
        // would clear it in the register.
        if (!m.CNPJCPF.isEmpty())
            comparar("CNPJCPF", QStringLiteral("CNPJ/CPF"), m.CNPJCPF);
        if (!m.CNES.isEmpty())
            comparar("CNES", QStringLiteral("CNES"), m.CNES);
        if (m.Municipio_ID != 0)
            comparar("MUNICIPIO_ID", QStringLiteral("Município"), m.Municipio_ID);
    }
    for (qsizetype i = 0; i < m.Valores.size(); ++i)
        if (todosOsCampos || !Vazio(m.Valores.at(i)))
            comparar(Campos[i].Coluna, QString::fromUtf8(Campos[i].Rotulo), m.Valores.at(i));
    // Besides sparing a needless write, this avoids a "set" list that would begin with a comma.
    if (atribuicoes.isEmpty())
        return;

    TMVQuery update(QStringLiteral("update PRESTADOR set %1, DTULTIMAALTERACAO = current_date where PRESTADOR_ID = "
                                   ":pPrestador_ID")
                        .arg(atribuicoes.join(QStringLiteral(", "))),
                    FDb);
    // Takes the parameter name back from the assignment: what follows the colon in "CNES = :pCNES"
    // is "pCNES".
    for (qsizetype i = 0; i < atribuicoes.size(); ++i)
        update.ParamByName(atribuicoes.at(i).section(QLatin1Char(':'), 1).trimmed(), novos.at(i));
    update.ParamByName(QStringLiteral("pPrestador_ID"), prestadorId);
    update.Execute();
    alteracao.AlteraCadastro = true;
}

// The update must run before the delete: movements go with their provider by cascade, so
// afterwards there would be nothing left to untie.
void TRemessaAplicacao::Excluir(int prestadorId, TAlteracao &alteracao) const
{
    // The movements made from the provider keep their own copy of its data:
    // they are untied from it instead of going with it.
    TMVQuery soltar(QStringLiteral("update MOVIMENTO set PRESTADOR_ID = null where PRESTADOR_ID = :pPrestador_ID"), FDb);
    soltar.ParamByName(QStringLiteral("pPrestador_ID"), prestadorId);
    soltar.Execute();
    // The plan links are not deleted by a statement of their own; they go by cascade with this
    // row.
    TMVQuery excluir(QStringLiteral("delete from PRESTADOR where PRESTADOR_ID = :pPrestador_ID"), FDb);
    excluir.ParamByName(QStringLiteral("pPrestador_ID"), prestadorId);
    excluir.Execute();
    alteracao.AlteraCadastro = true;
    alteracao.Mudancas.append(QStringLiteral("Excluir o prestador do cadastro (com seus vínculos a planos)."));
}

// Adds the movement's plans to the provider and leaves its other links alone; it removes none.
// Plans are looked up by type and code within the operator, because the movement as read holds no
// PLANO_ID.
void TRemessaAplicacao::Vincular(const QString &operadoraId, int prestadorId, const TMovimentoArquivado &m,
                                 TAlteracao &alteracao) const
{
    for (const auto &[tipo, codigo] : m.Planos) {
        TMVQuery plano(QStringLiteral("select first 1 PLANO_ID from PLANO where OPERADORA_ID = :pOperadora_ID and "
                                      "TIPOPLANO_ID = :pTipo and CODIGOPLANO = :pCodigo"),
                       FDb);
        plano.ParamByName(QStringLiteral("pOperadora_ID"), operadoraId);
        plano.ParamByName(QStringLiteral("pTipo"), tipo);
        plano.ParamByName(QStringLiteral("pCodigo"), codigo);
        plano.Open();
        // A plan missing from the register is reported and skipped; the remaining plans are still
        // linked.
        if (plano.Eof()) {
            alteracao.Mudancas.append(
                QStringLiteral("Plano %1 %2 não está no cadastro de planos; vínculo não incluído.").arg(tipo, codigo));
            continue;
        }
        const int planoId = plano.Value(0).toInt();
        // Selecting from the single-row RDB$DATABASE lets the insert carry a condition: one row
        // when the link is missing, none when it exists. A plan listed twice is thus linked once.
        TMVQuery insert(QStringLiteral("insert into PRESTADORVINCULO (PRESTADOR_ID, PLANO_ID) select :pPrestador_ID, "
                                       ":pPlano_ID from RDB$DATABASE where not exists (select 1 from PRESTADORVINCULO "
                                       "where PRESTADOR_ID = :pPrestador_ID and PLANO_ID = :pPlano_ID)"),
                        FDb);
        insert.ParamByName(QStringLiteral("pPrestador_ID"), prestadorId);
        insert.ParamByName(QStringLiteral("pPlano_ID"), planoId);
        insert.Execute();
        // No row means the link was already there: it leaves neither text nor flag, so a movement
        // with nothing else to change ends with the "nada a alterar" text of Processar.
        if (insert.RowsAffected() > 0) {
            alteracao.AlteraCadastro = true;
            alteracao.Mudancas.append(QStringLiteral("Vincular ao plano %1 %2.").arg(tipo, codigo));
        }
    }
}
