/*
 * Offers the movement kinds, words the question and deletes the chosen kinds of one competence.
 * The letters read from the kinds table are the ones Excluir expects back, and the question is
 * only built here: asking it is left to the caller, before Excluir runs.
 */
#include "TExcluiMovimentoCompetencia.h"

#include "TMVFWDBConnection.h"
#include "TMVQuery.h"
#include "TMVTransacao.h"
#include "TmovimentoDAL.h"

QList<TExcluiMovimentoCompetencia::TTipo> TExcluiMovimentoCompetencia::TiposMovimento()
{
    TMVQuery query(QStringLiteral("select TipoMovimento_ID, Descricao from TipoMovimento"),
                   TMVFWDBConnection::GetInstance().GetConnection());
    query.Open();
    QList<TTipo> tipos;
    for (; !query.Eof(); query.Next())
        tipos.append({query.AsString(QStringLiteral("TipoMovimento_ID")).trimmed(),
                      query.AsString(QStringLiteral("Descricao")).trimmed()});
    return tipos;
}

QString TExcluiMovimentoCompetencia::Confirmacao(const QString &competencia)
{
    // A competence "202403" is shown as 2024/03.
    return QStringLiteral("Todos os movimentos da competência ") + competencia.left(4) + QLatin1Char('/')
           + competencia.mid(4, 2) + QStringLiteral(" serão excluídos\r\n\r\nConfirma?");
}

int TExcluiMovimentoCompetencia::Excluir(int OperadoraCompetencia_ID, const QStringList &tipos)
{
    // The data access deletes every kind when given none: that is never what
    // this screen means.
    if (tipos.isEmpty())
        return 0;
    TMVTransacao transacao(TMVFWDBConnection::GetInstance().GetConnection());
    TmovimentoDAL dal;
    // Counting before and after, inside the transaction, gives the number removed: 120 and then 45
    // gives 75.
    const int antes = dal.ExisteMovimento(OperadoraCompetencia_ID);
    dal.ExcluirTodoMovimento(OperadoraCompetencia_ID, tipos);
    const int depois = dal.ExisteMovimento(OperadoraCompetencia_ID);
    transacao.Confirmar();
    return antes - depois;
}
