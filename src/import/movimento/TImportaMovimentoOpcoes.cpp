/*
 * Keeps an operator's import choices in OperadoraOpcao and supplies the wizard with its file
 * filter, file checks and messages. Carregar and Salvar work on the operator and connection given
 * at construction and keep the values in memory in step with the row. The other functions hold no
 * state, so they can be called without loading any options.
 */
#include "TImportaMovimentoOpcoes.h"

#include "MVData.h"
#include "MVString.h"
#include "TMVQuery.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Atencao = QStringLiteral("Atenção");

QString SimNao(bool value)
{
    return value ? QStringLiteral("S") : QStringLiteral("N");
}

// Looks only at what follows the last dot, ignoring case: "lote.01.rpa" passes and "lote.xml" does
// not. The four extensions are the same ones listed in the XML filter of Filtro, so a change to
// one needs the other.
bool ExtensaoRPS(const QString &nomeArquivo)
{
    const QString extensao = QFileInfo(nomeArquivo.trimmed()).suffix().toUpper();
    return extensao == QLatin1String("RPI") || extensao == QLatin1String("RPA") || extensao == QLatin1String("RPV")
        || extensao == QLatin1String("RPE");
}

} // namespace

TImportaMovimentoOpcoes::TImportaMovimentoOpcoes(const QString &operadoraId, const QSqlDatabase &db)
    : FOperadora_ID(operadoraId)
    , FDb(MVData::Resolve(db))
{
}

void TImportaMovimentoOpcoes::Carregar()
{
    TMVQuery query(QStringLiteral("select PastaArqMovimento, PLinhaCabecalhoMovimento from OperadoraOpcao "
                                  "where Operadora_ID = :pOperadora_ID"),
                   FDb);
    query.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
    query.Open();
    // Without a row the query is at its end at once, and both fields are set to their empty values
    // instead of keeping those of an earlier load.
    FPastaArqMovimento = query.Eof() ? QString() : query.AsString(QStringLiteral("PastaArqMovimento"));
    FPrimeiraLinhaCabecalho
        = !query.Eof() && MVString::ToBoolean(query.AsString(QStringLiteral("PLinhaCabecalhoMovimento")));
}

void TImportaMovimentoOpcoes::Salvar(const QString &nomeArquivo, bool primeiraLinhaCabecalho)
{
    // The folder is taken from the absolute path, so a relative name is remembered by the folder
    // it resolves to now and not by one that depends on a later working directory.
    const QString pasta = QDir::toNativeSeparators(QFileInfo(nomeArquivo.trimmed()).absolutePath());
    const bool pastaCabe = pasta.size() <= TamanhoPasta;

    // A folder of 255 characters is stored; with 256 the statement leaves the column out, so the
    // folder remembered before stays in the row and in FPastaArqMovimento.
    TMVQuery update(pastaCabe ? QStringLiteral("update OperadoraOpcao set PastaArqMovimento = :pPasta, "
                                               "PLinhaCabecalhoMovimento = :pCabecalho "
                                               "where Operadora_ID = :pOperadora_ID")
                              : QStringLiteral("update OperadoraOpcao set PLinhaCabecalhoMovimento = :pCabecalho "
                                               "where Operadora_ID = :pOperadora_ID"),
                    FDb);
    // Bound only when the chosen statement contains :pPasta.
    if (pastaCabe)
        update.ParamByName(QStringLiteral("pPasta"), pasta);
    update.ParamByName(QStringLiteral("pCabecalho"), SimNao(primeiraLinhaCabecalho));
    update.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
    update.Execute();
    // No row updated is taken to mean that the operator has none yet. The insert names the folder
    // column in both cases, so a folder that does not fit goes in as null.
    if (update.RowsAffected() <= 0) {
        TMVQuery insert(QStringLiteral("insert into OperadoraOpcao (Operadora_ID, PastaArqMovimento, "
                                       "PLinhaCabecalhoMovimento) values (:pOperadora_ID, :pPasta, :pCabecalho)"),
                        FDb);
        insert.ParamByName(QStringLiteral("pOperadora_ID"), FOperadora_ID);
        insert.ParamByName(QStringLiteral("pPasta"), pastaCabe ? QVariant(pasta) : QVariant());
        insert.ParamByName(QStringLiteral("pCabecalho"), SimNao(primeiraLinhaCabecalho));
        insert.Execute();
    }
    // Changed after the statements have run, so an exception from either of them leaves the values
    // in memory as they were.
    if (pastaCabe)
        FPastaArqMovimento = pasta;
    FPrimeiraLinhaCabecalho = primeiraLinhaCabecalho;
}

QString TImportaMovimentoOpcoes::Filtro(TFormato formato)
{
    if (formato == TFormato::XML)
        return QStringLiteral("RPS XML (*.RPI;*.RPA;*.RPV;*.RPE)|*.RPI;*.RPA;*.RPV;*.RPE|Todos os Arquivos (*.*)|*.*");
    return QStringLiteral("Aquivo Texto (*.csv;*txt)|*.csv;*txt|Todos os Arquivos (*.*)|*.*");
}

// Returns the first problem found, from an empty name to a missing file to a wrong extension. A
// folder counts as not found, because isFile is false for it. The extension matters only for XML,
// where the filter's "all files" entry lets the user pick anything; a text file is accepted
// whatever its extension.
std::optional<TImportaMovimentoOpcoes::TMensagem> TImportaMovimentoOpcoes::VerificarArquivo(
    const QString &nomeArquivo, TFormato formato)
{
    const QString nome = nomeArquivo.trimmed();
    if (nome.isEmpty())
        return TMensagem { Atencao, QStringLiteral("Informe o nome do arquivo a ser importado !") };
    if (!QFileInfo(nome).isFile())
        return TMensagem { Atencao, QStringLiteral("O arquivo \"") + nome + QStringLiteral("\" não foi encontrado !") };
    if (formato == TFormato::XML && !ExtensaoRPS(nome))
        return TMensagem { Atencao, QStringLiteral(" Arquivo XML inválido. ") + nome };
    return std::nullopt;
}

// The flag is negative: true means the existing movements are kept, and the empty text then tells
// the wizard that there is nothing to warn about.
QString TImportaMovimentoOpcoes::AvisoExclusao(bool naoExcluirExistentes)
{
    return naoExcluirExistentes ? QString() : QStringLiteral("Todos os Movimentos serão excluídos");
}

TImportaMovimentoOpcoes::TMensagem TImportaMovimentoOpcoes::MensagemSucesso()
{
    return { QStringLiteral("Importação Concluída"), QStringLiteral("Importação do movimento concluída com sucesso") };
}
