#include "TRemessaGravacao.h"

#include "EMVException.h"
#include "MVData.h"
#include "TMVQuery.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// The movement columns the copy keeps, in both tables.
const char ColunasMovimento[] = "MOVIMENTO_ID, TIPOMOVIMENTO_ID, PRESTADOR_ID, CNPJCPF, CNES, MUNICIPIO_ID, "
                                "CLASSIFICACAO_ID, RAZAOSOCIAL, RELACAOOPERADORA_ID, TIPOCONTRATUALIZACAO_ID, "
                                "REGISTROANSINTERMEDIARIA, DTCONTRATUALIZACAO, DTINICIOPRESTSERVICO, "
                                "DISPSERVICO_ID, URGENCIAEMERGENCIA, ALTERACHAVEATUAL, CNPJCPFATUAL, CNESATUAL, "
                                "MUNICIPIO_IDATUAL";

constexpr int PastaMaxLength = 1000;

} // namespace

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
    if (const passwd *conta = getpwuid(geteuid()); conta && conta->pw_name)
        return QString::fromLocal8Bit(conta->pw_name).left(60);
    return qEnvironmentVariable("USER").left(60);
}

int TRemessaGravacao::ProximoId(const char *generator)
{
    TMVQuery query(QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(QLatin1String(generator)), FDb);
    query.Open();
    return query.Value(0).toInt();
}

int TRemessaGravacao::Gravar(const QDateTime &momento, const QString &pasta,
                             const QList<TRemessaArquivoGravado> &arquivos)
{
    FTransacao = std::make_unique<TMVTransacao>(
        FDb, QStringLiteral("Não foi possível iniciar o registro da remessa no banco de dados."));
    const int remessaId = ProximoId("REMESSA_GEN");
    GravarRemessa(remessaId, momento, pasta);
    for (const TRemessaArquivoGravado &arquivo : arquivos) {
        GravarArquivo(remessaId, arquivo);
        CopiarMovimentos(remessaId, arquivo);
    }
    CopiarVinculos(remessaId);
    return remessaId;
}

void TRemessaGravacao::Confirmar()
{
    if (FTransacao)
        FTransacao->Confirmar();
    FTransacao.reset();
}

void TRemessaGravacao::GravarRemessa(int remessaId, const QDateTime &momento, const QString &pasta)
{
    TMVQuery insert(
        QStringLiteral("insert into REMESSA (REMESSA_ID, OPERADORA_ID, OPERADORACOMPETENCIA_ID, COMPETENCIA, LOTE, "
                       "USUARIO, DTGERACAO, PASTA, SITUACAO) "
                       "select :pRemessa_ID, :pOperadora_ID, c.OPERADORACOMPETENCIA_ID, c.COMPETENCIA, c.LOTE, "
                       ":pUsuario, :pDtGeracao, :pPasta, 'G' from OPERADORACOMPETENCIA c "
                       "where c.OPERADORACOMPETENCIA_ID = :pOperadoraCompetencia_ID"),
        FDb);
    insert.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    insert.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
    insert.ParamByName(QStringLiteral("pUsuario"), Usuario());
    insert.ParamByName(QStringLiteral("pDtGeracao"), momento);
    const QString caminho = QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath());
    insert.ParamByName(QStringLiteral("pPasta"), caminho.left(PastaMaxLength));
    insert.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    insert.Execute();
    if (insert.RowsAffected() != 1)
        throw EMVException(QStringLiteral("A competência da geração não foi encontrada no banco de dados; a remessa "
                                          "não foi registrada e nenhum arquivo foi gravado."));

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
    insert.ParamByName(QStringLiteral("pNome"), QFileInfo(arquivo.Nome).fileName());
    insert.ParamByName(QStringLiteral("pTipo"), arquivo.TipoMovimento_ID);
    insert.ParamByName(QStringLiteral("pQuantidade"), arquivo.Quantidade);
    insert.ParamByName(QStringLiteral("pTamanho"), arquivo.Tamanho);
    insert.ParamByName(QStringLiteral("pSha256"), arquivo.Sha256);
    insert.Execute();
}

void TRemessaGravacao::CopiarMovimentos(int remessaId, const TRemessaArquivoGravado &arquivo)
{
    const QString colunas = QString::fromLatin1(ColunasMovimento);
    TMVQuery insert(QStringLiteral("insert into REMESSAMOVIMENTO (REMESSAMOVIMENTO_ID, REMESSA_ID, %1) "
                                   "select gen_id(REMESSAMOVIMENTO_GEN, 1), :pRemessa_ID, %2 from MOVIMENTO m "
                                   "where m.OPERADORACOMPETENCIA_ID = :pOperadoraCompetencia_ID and "
                                   "m.TIPOMOVIMENTO_ID = :pTipo order by m.MOVIMENTO_ID")
                        .arg(colunas, colunas),
                    FDb);
    insert.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    insert.ParamByName(QStringLiteral("pOperadoraCompetencia_ID"), FOperadoraCompetencia_ID);
    insert.ParamByName(QStringLiteral("pTipo"), arquivo.TipoMovimento_ID);
    insert.Execute();
    if (insert.RowsAffected() != arquivo.Quantidade)
        throw EMVException(QStringLiteral("Os movimentos da competência foram alterados enquanto os arquivos eram "
                                          "gerados (%1 movimentos no arquivo %2, %3 no banco de dados). Nenhum "
                                          "arquivo foi gravado; gere os arquivos novamente.")
                               .arg(arquivo.Quantidade)
                               .arg(QFileInfo(arquivo.Nome).fileName())
                               .arg(insert.RowsAffected()));
}

void TRemessaGravacao::CopiarVinculos(int remessaId)
{
    // The links as the files carry them: exclusions are written without.
    TMVQuery insert(QStringLiteral("insert into REMESSAMOVIMENTOPLANO (REMESSAMOVIMENTOPLANO_ID, "
                                   "REMESSAMOVIMENTO_ID, PLANO_ID, TIPOPLANO_ID, CODIGOPLANO) "
                                   "select gen_id(REMESSAMOVIMENTOPLANO_GEN, 1), rm.REMESSAMOVIMENTO_ID, "
                                   "mv.PLANO_ID, p.TIPOPLANO_ID, p.CODIGOPLANO from REMESSAMOVIMENTO rm "
                                   "join MOVIMENTOVINCULO mv on mv.MOVIMENTO_ID = rm.MOVIMENTO_ID "
                                   "left join PLANO p on p.PLANO_ID = mv.PLANO_ID "
                                   "where rm.REMESSA_ID = :pRemessa_ID and rm.TIPOMOVIMENTO_ID <> 'E' "
                                   "order by rm.REMESSAMOVIMENTO_ID, p.TIPOPLANO_ID, mv.MOVIMENTOVINCULO_ID"),
                    FDb);
    insert.ParamByName(QStringLiteral("pRemessa_ID"), remessaId);
    insert.Execute();
}
