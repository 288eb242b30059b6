#pragma once

#include "TMovimentoBaseDAL.h"

#include <QList>
#include <QStringList>
#include <optional>

class TMVQuery;

// Reads and writes movements. Insert and Update write Prestador_ID 0 as NULL
// (no registered provider), blank codes (classification, relation, contract
// type, availability) and the empty contract and start dates as NULL.
// Database failures raise EMVDatabaseError.
class TmovimentoDAL : public TMovimentoBaseDAL
{
public:
    using TMovimentoBaseDAL::TMovimentoBaseDAL;

    // Movimento_ID is given by the caller. EFETIVADO, PROTOCOLO and
    // DTULTIMAALTERACAO are not written.
    void Insert(const Tmovimento &movimento);
    // Every column but the key, from the record.
    void Update(const Tmovimento &movimento);
    std::optional<Tmovimento> Find(int Movimento_ID);

    // Number of movements of the current competence ("OperadoraCompetencia_ID").
    int ExisteMovimento();
    int ExisteMovimento(int OperadoraCompetencia_ID);
    // Another movement of the competence with the same CNPJ/CPF, CNES and
    // municipality (an empty text and NULL count as the same); -1 when none.
    int GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID, const QString &CNES,
                       const QString &CNPJCPF);
    // Deletes the competence's movements: all of them when kinds is empty,
    // else those of the listed kinds. Their plan links go by cascade.
    void ExcluirTodoMovimento(int OperadoraCompetencia_ID, const QStringList &kinds = {});

    // Every movement of the competence, in key order: one query for readers
    // of a whole competence (validation, file writer, imports).
    QList<Tmovimento> ListByCompetencia(int OperadoraCompetencia_ID);
    QList<Tmovimento> ListByCompetencia(int OperadoraCompetencia_ID, const QString &TipoMovimento_ID);

    static Tmovimento FromQuery(const TMVQuery &query);
};
