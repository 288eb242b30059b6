#pragma once

#include <QString>

// The database look-ups the movement and provider rules make. By default the
// rules query the database for every record; a caller that checks many
// records in one go (an import, the validation run) loads these sets once
// and hands them to the rules instead. Answers must be those of the queries
// they replace.
class IConsultasRegras
{
public:
    virtual ~IConsultasRegras() = default;

    // The code is in the municipality register (TMunicipioBLL::Exists).
    virtual bool MunicipioExiste(int Municipio_ID) = 0;
    // Another movement of the competence with the same identification
    // (TmovimentoDAL::GetIDDuplicado); -1 when none.
    virtual int GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID, const QString &CNES,
                               const QString &CNPJCPF) = 0;
};
