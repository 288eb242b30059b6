#pragma once

#include "TOperadoraCompetenciaBaseDAL.h"

#include <memory>

class TOperadoraCompetenciaDAL : public TOperadoraCompetenciaBaseDAL
{
public:
    using TOperadoraCompetenciaBaseDAL::Delete;
    using TOperadoraCompetenciaBaseDAL::Find;
    using TOperadoraCompetenciaBaseDAL::Insert;
    using TOperadoraCompetenciaBaseDAL::TOperadoraCompetenciaBaseDAL;

    // Takes the next key (largest + 1), stores it in the model and inserts the
    // row with the competence written without "/".
    void Insert(TOperadoraCompetencia &operadoraCompetencia);
    std::unique_ptr<TOperadoraCompetencia> Find(int operadoraCompetenciaId);
    // Whether the operator already has this competence ("/" ignored) and batch.
    bool VerificarCompetencia(const QString &operadoraId, const QString &competencia, int lote);
    // The operator of a competence; empty when the competence does not exist.
    QString GetOperadora_ID(int operadoraCompetenciaId);
    // The three fee-exemption flags of an existing competence.
    void UpdateIsencaoOnus(const TOperadoraCompetencia &operadoraCompetencia);
    // Deletes a competence; the database removes its movements and their
    // plan links with it. False when there was no such competence.
    bool Delete(int operadoraCompetenciaId);
};
