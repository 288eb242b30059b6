#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>

class Tmovimento;

// Writes the movements and plan links of one XML import inside the caller's
// transaction, each statement prepared once and re-bound per row. A movement
// row is written as TmovimentoDAL::Insert writes it: blank codes, empty dates
// and Prestador_ID 0 as NULL; EFETIVADO, PROTOCOLO and DTULTIMAALTERACAO left
// NULL. Failures raise EMVDatabaseError with the engine's message.
class TMovimentoXMLGravacao
{
public:
    explicit TMovimentoXMLGravacao(const QSqlDatabase &db);

    void InserirMovimento(const Tmovimento &movimento);
    void InserirVinculo(int movimentoId, int planoId);

private:
    static void Preparar(QSqlQuery &query, const QString &sql);
    static void Executar(QSqlQuery &query);

    QSqlQuery FMovimento;
    QSqlQuery FVinculo;
};
