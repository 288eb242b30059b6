/*
 * Loads and saves an operator's import options in OperadoraOpcao, and supplies the file check and
 * texts the wizard shows. Carregar and Salvar share the two option fields, which Salvar refreshes
 * after writing so the getters agree with what was stored. The file check and the messages are
 * static and need neither an operator nor a connection.
 */
#include "TImportaPrestadorOpcoes.h"

#include "MVData.h"
#include "MVString.h"
#include "TMVQuery.h"

#include <QFileInfo>

TImportaPrestadorOpcoes::TImportaPrestadorOpcoes(const QString &operadoraId, const QSqlDatabase &db)
    : FOperadora_ID(operadoraId)
    , FDb(MVData::Resolve(db))
{
}

void TImportaPrestadorOpcoes::Carregar()
{
    TMVQuery query(
        QStringLiteral("select PastaArqPrestador, PLinhaCabecalhoPrestador from OperadoraOpcao "
                       "where Operadora_ID = :pOperadora_ID"),
        FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
    query.Open();
    // Without a row, both options are set explicitly, so values from an earlier load do not
    // linger.
    FPastaArqPrestador
        = query.Eof() ? QString() : query.AsString(QStringLiteral("PastaArqPrestador"));
    FPrimeiraLinhaCabecalho = !query.Eof()
        && MVString::ToBoolean(query.AsString(QStringLiteral("PLinhaCabecalhoPrestador")));
}

void TImportaPrestadorOpcoes::Salvar(const QString &nomeArquivo, bool primeiraLinhaCabecalho)
{
    const QString arquivo = nomeArquivo.trimmed();
    // The length is measured after trimming: a 255-character name is remembered, one of 256 is
    // not.
    const bool cabe = arquivo.size() <= TamanhoPasta;
    const QString cabecalho = primeiraLinhaCabecalho ? QStringLiteral("S") : QStringLiteral("N");

    // When the name does not fit, the statement leaves PastaArqPrestador out, so the name stored
    // earlier survives. The parameters bound below must follow the same choice, which is why
    // pArquivo is bound only when cabe is true.
    TMVQuery update(cabe
            ? QStringLiteral(
                "update OperadoraOpcao set PastaArqPrestador = :pArquivo, "
                "PLinhaCabecalhoPrestador = :pCabecalho where Operadora_ID = :pOperadora_ID")
            : QStringLiteral("update OperadoraOpcao set PLinhaCabecalhoPrestador = :pCabecalho "
                             "where Operadora_ID = :pOperadora_ID"),
        FDb);
    if (cabe)
        update.ParamByName(QStringLiteral("pArquivo"), arquivo);
    update.ParamByName(QStringLiteral("pCabecalho"), cabecalho);
    update.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
    update.Execute();
    // No row affected is taken to mean that the operator has no options row yet, so one is
    // created.
    if (update.RowsAffected() <= 0) {
        TMVQuery insert(
            QStringLiteral(
                "insert into OperadoraOpcao (Operadora_ID, PastaArqPrestador, "
                "PLinhaCabecalhoPrestador) values (:pOperadora_ID, :pArquivo, :pCabecalho)"),
            FDb);
        insert.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
        // A new row has no earlier name to keep, so a name that does not fit goes in as NULL.
        insert.ParamByName(QStringLiteral("pArquivo"), cabe ? QVariant(arquivo) : QVariant());
        insert.ParamByName(QStringLiteral("pCabecalho"), cabecalho);
        insert.Execute();
    }
    // Follows the database: a name too long to be stored leaves the remembered one in place, while
    // the header choice always changes.
    if (cabe)
        FPastaArqPrestador = arquivo;
    FPrimeiraLinhaCabecalho = primeiraLinhaCabecalho;
}

std::optional<TImportaPrestadorOpcoes::TMensagem> TImportaPrestadorOpcoes::VerificarArquivo(
    const QString &nomeArquivo)
{
    const QString atencao = QStringLiteral("Atenção");
    // Tested before the disk is touched, so a blank name gets its own message instead of being
    // reported as a missing file.
    if (MVString::Empty(nomeArquivo))
        return TMensagem { atencao, QStringLiteral("Informe o nome do arquivo.") };
    const QFileInfo info(nomeArquivo.trimmed());
    // A folder exists too, so isFile is needed to refuse it; it gets the same message.
    if (!info.exists() || !info.isFile())
        return TMensagem { atencao, QStringLiteral("Arquivo não existe.") };
    return std::nullopt;
}

QString TImportaPrestadorOpcoes::AvisoExclusao(bool naoExcluirExistentes)
{
    // The flag is phrased in the negative: true means the existing providers stay, so there is
    // nothing to warn about.
    return naoExcluirExistentes ? QString() : QStringLiteral("Todos prestadores serão excluidos");
}

TImportaPrestadorOpcoes::TMensagem TImportaPrestadorOpcoes::MensagemSucesso()
{
    return { QStringLiteral("Importação Concluída"),
        QStringLiteral("Importação de Prestadores concluída com sucesso!") };
}
