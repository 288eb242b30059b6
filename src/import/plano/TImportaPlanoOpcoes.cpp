/*
 * Remembers the last plan file per operator in OperadoraOpcao and checks the file chosen in the
 * wizard. Carregar and Salvar share FPastaArqPlano, which follows the stored value, while
 * VerificarArquivo and the messages need no database.
 */
#include "TImportaPlanoOpcoes.h"

#include "MVData.h"
#include "MVString.h"
#include "TMVQuery.h"

#include <QFileInfo>

TImportaPlanoOpcoes::TImportaPlanoOpcoes(const QString &operadoraId, const QSqlDatabase &db)
    : FOperadora_ID(operadoraId)
    , FDb(MVData::Resolve(db))
{
}

void TImportaPlanoOpcoes::Carregar()
{
    TMVQuery query(
        QStringLiteral(
            "select PastaArqPlano from OperadoraOpcao where Operadora_ID = :pOperadora_ID"),
        FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
    query.Open();
    FPastaArqPlano = query.Eof() ? QString() : query.AsString(QStringLiteral("PastaArqPlano"));
}

void TImportaPlanoOpcoes::Salvar(const QString &nomeArquivo)
{
    const QString arquivo = nomeArquivo.trimmed();
    // The earlier name stays both in the table and in FPastaArqPlano. A name of exactly 255
    // characters is still stored.
    if (arquivo.size() > TamanhoPasta)
        return;
    TMVQuery update(QStringLiteral("update OperadoraOpcao set PastaArqPlano = :pArquivo "
                                   "where Operadora_ID = :pOperadora_ID"),
        FDb);
    update.ParamByName(QStringLiteral("pArquivo"), arquivo);
    update.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
    update.Execute();
    // No row was updated, so the operator has no options row yet and one is created with just this
    // column filled.
    if (update.RowsAffected() <= 0) {
        TMVQuery insert(QStringLiteral("insert into OperadoraOpcao (Operadora_ID, PastaArqPlano) "
                                       "values (:pOperadora_ID, :pArquivo)"),
            FDb);
        insert.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
        insert.ParamByName(QStringLiteral("pArquivo"), arquivo);
        insert.Execute();
    }
    FPastaArqPlano = arquivo;
}

// An empty result means the wizard may go on. Only the name is examined; a file that cannot be
// opened shows up when the import opens it.
std::optional<TImportaPlanoOpcoes::TMensagem> TImportaPlanoOpcoes::VerificarArquivo(
    const QString &nomeArquivo)
{
    const QString atencao = QStringLiteral("Atenção");
    if (MVString::Empty(nomeArquivo))
        return TMensagem { atencao, QStringLiteral("Informe o Nome do Arquivo") };
    // Trimmed as in Salvar, so blanks around a pasted name do not make it invalid. The isFile test
    // turns away an existing folder.
    const QFileInfo info(nomeArquivo.trimmed());
    if (!info.exists() || !info.isFile())
        return TMensagem { atencao, QStringLiteral("Nome de Arquivo Invalido") };
    return std::nullopt;
}

TImportaPlanoOpcoes::TMensagem TImportaPlanoOpcoes::MensagemSucesso()
{
    return { QStringLiteral("Importação Concluída"),
        QStringLiteral("Importação dos planos concluída com sucesso") };
}
