#include "TCNESServico.h"

#include "EMVException.h"
#include "MVEnvironment.h"
#include "TCNESConnection.h"
#include "TCNESRegistroSql.h"
#include "TImportaCNES.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

TCNESResultadoAtualizacao TCNESServico::Atualizar(const QString &arquivo, TCNESDecisaoConflito decisao, bool forcar,
                                                  IObserver *observer)
{
    return Atualizar(TCNESConnection::FilePath(), arquivo, decisao, forcar, observer);
}

TCNESResultadoAtualizacao TCNESServico::Atualizar(const QString &arquivoCNES, const QString &arquivo,
                                                  TCNESDecisaoConflito decisao, bool forcar, IObserver *observer)
{
    TCNESResultadoAtualizacao resultado;
    resultado.Decisao = decisao;
    const TQBFWOutcome conexao = TCNESConnection::ConectarCNES(arquivoCNES);
    if (!conexao.Ok) {
        resultado.Mensagem = conexao.Message;
        return resultado;
    }
    TImportaCNES importa(QString::fromLatin1(TCNESConnection::TableName), TCNESConnection::Database());
    importa.SetDecisaoConflito(decisao);
    if (observer)
        importa.AddObserver(observer);
    try {
        resultado.Sucesso = importa.Executar(arquivo, !forcar);
        resultado.Mensagem = importa.MSGErro();
    } catch (const EMVException &e) {
        resultado.Mensagem = e.message();
    }
    resultado.Cancelado = importa.Cancelado();
    resultado.RegistrosGravados = resultado.Sucesso ? importa.RegistrosGravados() : 0;
    resultado.LinhasRepetidas = importa.LinhasRepetidas();
    resultado.Conflitos = importa.QuantidadeConflitos();
    resultado.Decisao = importa.DecisaoAplicada();
    resultado.Erros = importa.Erros();
    resultado.QuantidadeErros = importa.QuantidadeErros();
    return resultado;
}

std::optional<TCNESRegistro> TCNESServico::Consultar(const QString &cnes)
{
    return Consultar(TCNESConnection::FilePath(), cnes);
}

std::optional<TCNESRegistro> TCNESServico::Consultar(const QString &arquivoCNES, const QString &cnes)
{
    const TQBFWOutcome conexao = TCNESConnection::ConectarCNES(arquivoCNES);
    if (!conexao.Ok)
        throw EMVDatabaseError(conexao.Message);
    QSqlQuery query(TCNESConnection::Database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("Select * From CNES where CNES = :pCNES"));
    query.bindValue(0, cnes.trimmed());
    if (!query.exec())
        throw EMVDatabaseError(QStringLiteral("Não foi possível consultar o cadastro da CNES.")
                               + MVEnvironment::NewLine() + query.lastError().text());
    if (!query.next())
        return std::nullopt;
    return TCNESRegistroSql::Ler(query.record());
}
