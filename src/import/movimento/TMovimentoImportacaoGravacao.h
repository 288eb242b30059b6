#pragma once

#include "TMVInsercaoEmLote.h"

#include <QSqlDatabase>

class Tmovimento;

// Writes an import's movements and plan links inside the caller's
// transaction. A movement row is the one TmovimentoDAL::Insert writes: blank
// codes, empty dates and Prestador_ID 0 as NULL; EFETIVADO, PROTOCOLO and
// DTULTIMAALTERACAO left NULL. Failures raise EMVDatabaseError with the
// engine's message.
//
// Rows travel in batches (TMVInsercaoEmLote). A movement's links are written
// after every pending movement; Concluir() writes what is still pending and
// must be called before the transaction commits.
class TMovimentoImportacaoGravacao
{
public:
    static constexpr int MovimentosPorLote = 25;
    static constexpr int VinculosPorLote = 100;

    explicit TMovimentoImportacaoGravacao(const QSqlDatabase &db);
    ~TMovimentoImportacaoGravacao();

    // The movements of an import carry the file's keys (1, 2, ...); the
    // keys stored are `count` reserved now (TMVChavesReservadas), so that
    // another import running at the same time never takes the same ones.
    // Without it the keys are stored as given.
    void ReservarChaves(int count);
    void InserirMovimento(const Tmovimento &movimento);
    void InserirVinculo(int movimentoId, int planoId);
    void Concluir();

private:
    QSqlDatabase FDb;
    int FDeslocamento = 0;
    TMVInsercaoEmLote FMovimentos;
    TMVInsercaoEmLote FVinculos;
};
