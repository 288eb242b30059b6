#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What "Excluir Movimento" does besides drawing: the movement kinds to offer,
// the question asked before deleting and the deletion itself, on the current
// competence and the registry's default connection.
class TExcluiMovimentoCompetencia
{
public:
    struct TTipo
    {
        QString TipoMovimento_ID;
        QString Descricao;
    };

    // Every row of the kinds table, in the order the table returns them.
    static QList<TTipo> TiposMovimento();
    // "Todos os movimentos da competência YYYY/MM serão excluídos" and
    // "Confirma?", the period taken from a competence "YYYYMM".
    static QString Confirmacao(const QString &competencia);
    // Deletes the competence's movements of the given kinds (with their plan
    // links) in one transaction and returns how many went. An empty list
    // deletes nothing: the caller asks for at least one kind.
    static int Excluir(int OperadoraCompetencia_ID, const QStringList &tipos);
};
