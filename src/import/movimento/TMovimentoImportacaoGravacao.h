#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>

class Tmovimento;

// Writes an import's movements and plan links inside the caller's
// transaction, each statement prepared once and re-bound per row. A movement
// row is the one TmovimentoDAL::Insert writes: blank codes, empty dates and
// Prestador_ID 0 as NULL; EFETIVADO, PROTOCOLO and DTULTIMAALTERACAO left
// NULL. Failures raise EMVDatabaseError with the engine's message.
class TMovimentoImportacaoGravacao
{
public:
    explicit TMovimentoImportacaoGravacao(const QSqlDatabase &db);

    void InserirMovimento(const Tmovimento &movimento);
    void InserirVinculo(int movimentoId, int planoId);

private:
    static void Preparar(QSqlQuery &query, const QString &sql);
    static void Executar(QSqlQuery &query);

    QSqlQuery FMovimento;
    QSqlQuery FVinculo;
};
