/*
 * Entry points for updating the register and looking up one establishment without a window. Both
 * open the register through TCNESConnection first; the overloads without a path use the file in
 * the application folder. Atualizar reports failures in its result, whereas Consultar throws when
 * the connection fails.
 */
#include "TCNESServico.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "TCNESConnection.h"
#include "TImportaCNES.h"
#include "cnes/TCNESDAL.h"

TCNESResultadoAtualizacao TCNESServico::Atualizar(
    const QString &arquivo, TCNESDecisaoConflito decisao, bool forcar, IObserver *observer)
{
    return Atualizar(TCNESConnection::FilePath(), arquivo, decisao, forcar, observer);
}

TCNESResultadoAtualizacao TCNESServico::Atualizar(const QString &arquivoCNES,
    const QString &arquivo, TCNESDecisaoConflito decisao, bool forcar, IObserver *observer)
{
    TCNESResultadoAtualizacao resultado;
    // Set already here so that a failed connection still reports the decision asked for; after the
    // import, the one really applied replaces it.
    resultado.Decisao = decisao;
    const TQBFWOutcome conexao = TCNESConnection::ConectarCNES(arquivoCNES);
    if (!conexao.Ok) {
        resultado.Mensagem = conexao.Message;
        return resultado;
    }
    TImportaCNES importa(
        QString::fromLatin1(TCNESConnection::TableName), TCNESConnection::Database());
    importa.SetDecisaoConflito(decisao);
    if (observer)
        importa.AddObserver(observer);
    // An EMVException becomes the message and leaves Sucesso false. The counts and line lists
    // below are copied in either case, so the caller can still show what was found.
    try {
        resultado.Sucesso = importa.Executar(arquivo, !forcar);
        resultado.Mensagem = importa.MSGErro();
    } catch (const EMVException &e) {
        resultado.Mensagem = e.message();
    }
    resultado.Cancelado = importa.Cancelado();
    resultado.ExtratoAnterior = importa.ExtratoAnterior();
    // Counts rows only for an update that succeeded; a failed one reports 0 whatever the importer
    // had counted.
    resultado.RegistrosGravados = resultado.Sucesso ? importa.RegistrosGravados() : 0;
    resultado.LinhasRepetidas = importa.LinhasRepetidas();
    resultado.Conflitos = importa.QuantidadeConflitos();
    resultado.Decisao = importa.DecisaoAplicada();
    resultado.Erros = importa.Erros();
    resultado.QuantidadeErros = importa.QuantidadeErros();
    resultado.Avisos = importa.Avisos();
    resultado.QuantidadeAvisos = importa.QuantidadeAvisos();
    return resultado;
}

std::optional<TCNES> TCNESServico::Consultar(const QString &cnes)
{
    return Consultar(TCNESConnection::FilePath(), cnes);
}

std::optional<TCNES> TCNESServico::Consultar(const QString &arquivoCNES, const QString &cnes)
{
    const TQBFWOutcome conexao = TCNESConnection::ConectarCNES(arquivoCNES);
    if (!conexao.Ok)
        throw EMVDatabaseError(conexao.Message);
    // The code is searched without its outer blanks, and an empty optional is kept apart from a
    // connection failure, which has already thrown.
    return TCNESDAL(QString::fromLatin1(TCNESConnection::ConnectionName)).Find(cnes.trimmed());
}
