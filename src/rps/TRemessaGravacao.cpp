/*
 * Writes one generation to the history tables: a REMESSA row, its first REMESSASITUACAO row and
 * one REMESSAARQUIVO row per file. Gravar opens the transaction, draws the key that ties the rows
 * together and runs the inserts. The transaction then stays open in FTransacao until Confirmar
 * commits it or the object is destroyed. Copia is static and touches no database; it only converts
 * a movement into the form used for the stored copy.
 */
#include "TRemessaGravacao.h"

#include "EMVException.h"
#include "MVData.h"
#include "TMVQuery.h"
#include "TRPSMovimento.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// Longest folder path kept in PASTA, in characters; a longer one is cut, not refused.
constexpr int PastaMaxLength = 1000;

} // namespace

// The connection is resolved once, here, so the transaction and the inserts that belong to it run
// on the same one.
TRemessaGravacao::TRemessaGravacao(const QString &operadoraId, int operadoraCompetenciaId,
                                   const QSqlDatabase &db)
    : FOperadora_ID(operadoraId)
    , FOperadoraCompetencia_ID(operadoraCompetenciaId)
    , FDb(MVData::Resolve(db))
{
}

TRemessaGravacao::~TRemessaGravacao() = default;

QString TRemessaGravacao::Usuario()
{
    // Takes the account of the effective user id and falls back on the USER variable when the
    // system has no entry for it. Either way the name is cut to 60 characters.
    if (const passwd *conta = getpwuid(geteuid()); conta && conta->pw_name)
        return QString::fromLocal8Bit(conta->pw_name).left(60);
    return qEnvironmentVariable("USER").left(60);
}

// gen_id adds 1 to the generator and returns the new value; RDB$DATABASE has exactly one row, so
// one value comes back. Generators stand outside transaction control, so a generation rolled back
// later leaves a gap in the keys. The name becomes part of the SQL text, because an identifier
// cannot be bound, and must be a fixed one from the code.
int TRemessaGravacao::ProximoId(const char *generator)
{
    TMVQuery query(QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(QLatin1String(generator)), FDb);
    query.Open();
    return query.Value(0).toInt();
}

TRemessaMovimentoCopia TRemessaGravacao::Copia(const QString &tipoMovimento, const TRPSMovimento &m)
{
    TRemessaMovimentoCopia copia;
    // Copies only the columns the two types share through TMovimentoColunas. The state and the two
    // plan lists are not part of that base, so the lists are converted below.
    static_cast<TMovimentoColunas &>(copia) = m;
    copia.TipoMovimento_ID = tipoMovimento;
    // The links as the files list them: registration numbers, then the
    // operator's own codes (exclusions are written without).
    for (const QString &codigo : m.PlanosRPS)
        copia.Planos.append({QStringLiteral("RPS"), codigo});
    // PlanosRPS "111" and "222" with PlanosSCPA "A1" give RPS 111, RPS 222, SCPA A1.
    for (const QString &codigo : m.PlanosSCPA)
        copia.Planos.append({QStringLiteral("SCPA"), codigo});
    return copia;
}

int TRemessaGravacao::Gravar(const QDateTime &momento, const QString &pasta,
                             const QList<TRemessaArquivoGravado> &arquivos, const QByteArray &copia)
{
    // Opened before the first insert so that all rows stand or fall together. If an insert raises,
    // the transaction stays uncommitted in FTransacao until the object goes away.
    FTransacao = std::make_unique<TMVTransacao>(
        FDb, QStringLiteral("Não foi possível iniciar o registro da remessa no banco de dados."));
    const int remessaId = ProximoId("REMESSA_GEN");
    // The filing row comes first because the file rows refer to its key.
    GravarRemessa(remessaId, momento, pasta, copia);
    for (const TRemessaArquivoGravado &arquivo : arquivos)
        GravarArquivo(remessaId, arquivo);
    return remessaId;
}

void TRemessaGravacao::Confirmar()
{
    // Without an earlier Gravar there is nothing to commit and the call does nothing. When the
    // commit raises, the reset below is not reached and the transaction is left to the destructor.
    if (FTransacao)
        FTransacao->Confirmar();
    FTransacao.reset();
}

void TRemessaGravacao::GravarRemessa(int remessaId, const QDateTime &momento, const QString &pasta,
                                     const QByteArray &copia)
{
    // An insert from a select: the database copies competence and batch straight from the
    // OPERADORACOMPETENCIA row. If that row does not exist the select is empty and the statement
    // succeeds without inserting anything, hence the row count check below.
    TMVQuery insert(
        QStringLiteral("insert into REMESSA (REMESSA_ID, OPERADORA_ID, OPERADORACOMPETENCIA_ID, COMPETENCIA, LOTE, "
                       "USUARIO, DTGERACAO, PASTA, SITUACAO, COPIA) "
                       "select :pRemessa_ID, :pOperadora_ID, c.OPERADORACOMPETENCIA_ID, c.COMPETENCIA, c.LOTE, "
                       ":pUsuario, :pDtGeracao, :pPasta, 'G', :pCopia from OPERADORACOMPETENCIA c "
                       "where c.OPERADORACOMPETENCIA_ID = :pOperadoraCompetencia_ID"),
        FDb);
    insert.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    insert.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
    insert.ParamByName(QStringLiteral("pUsuario"), Usuario());
    insert.ParamByName(QStringLiteral("pDtGeracao"), momento);
    // Made absolute so that the recorded folder does not depend on the working directory of the
    // run.
    const QString caminho = QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath());
    insert.ParamByName(QStringLiteral("pPasta"), caminho.left(PastaMaxLength));
    insert.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    insert.ParamByName(QStringLiteral("pCopia"), copia);
    insert.Execute();
    // Raised before the status and file rows are written, so none of them can refer to a filing
    // that was not inserted.
    if (insert.RowsAffected() != 1)
        throw EMVException(QStringLiteral("A competência da geração não foi encontrada no banco de dados; a remessa "
                                          "não foi registrada e nenhum arquivo foi gravado."));

    // Opens the status history with the same 'G' and the same moment as the filing row. Its key is
    // drawn inside the statement because nothing here needs it afterwards.
    TMVQuery situacao(QStringLiteral("insert into REMESSASITUACAO (REMESSASITUACAO_ID, REMESSA_ID, SITUACAO, "
                                     "DTSITUACAO, DESCRICAO) values (gen_id(REMESSASITUACAO_GEN, 1), :pRemessa_ID, "
                                     "'G', :pData, :pDescricao)"),
                      FDb);
    situacao.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    situacao.ParamByName(QStringLiteral("pData"), momento);
    situacao.ParamByName(QStringLiteral("pDescricao"), QStringLiteral("Arquivos gerados por %1").arg(Usuario()));
    situacao.Execute();
}

void TRemessaGravacao::GravarArquivo(int remessaId, const TRemessaArquivoGravado &arquivo)
{
    TMVQuery insert(QStringLiteral("insert into REMESSAARQUIVO (REMESSAARQUIVO_ID, REMESSA_ID, NOME, "
                                   "TIPOMOVIMENTO_ID, QUANTIDADE, TAMANHO, SHA256) values "
                                   "(gen_id(REMESSAARQUIVO_GEN, 1), :pRemessa_ID, :pNome, :pTipo, :pQuantidade, "
                                   ":pTamanho, :pSha256)"),
                    FDb);
    insert.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    // Only the last part of the path is stored, "/dados/lote/a.xml" as "a.xml"; the folder is kept
    // once, in the filing row.
    insert.ParamByName(QStringLiteral("pNome"), QFileInfo(arquivo.Nome).fileName());
    insert.ParamByName(QStringLiteral("pTipo"), arquivo.TipoMovimento_ID);
    insert.ParamByName(QStringLiteral("pQuantidade"), arquivo.Quantidade);
    insert.ParamByName(QStringLiteral("pTamanho"), arquivo.Tamanho);
    insert.ParamByName(QStringLiteral("pSha256"), arquivo.Sha256);
    insert.Execute();
}
