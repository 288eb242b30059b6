#pragma once

#include "IConsultasRegras.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

class TMVQuery;

// The rules' look-ups read once for a run over many records (an import, the
// validation of a competence): the municipality register and the
// identifications of one competence's movements. Keys compare as the database
// compares text: trailing blanks do not count, letter case does; an empty
// text and NULL are the same identification, a NULL municipality matches
// nothing.
class TConsultasRegrasCarregadas : public IConsultasRegras
{
public:
    void CarregarMunicipios(const QSqlDatabase &db);
    // The competence's movements as they are now (after a replacing import
    // deleted them, none).
    void CarregarMovimentos(const QSqlDatabase &db, int operadoraCompetenciaId);
    // Only the identifications that more than one of the competence's
    // movements hold: enough to answer about the movements already stored
    // (the validation of a competence), without keeping one entry per
    // movement.
    void CarregarMovimentosRepetidos(const QSqlDatabase &db, int operadoraCompetenciaId);

    bool MunicipioExiste(int Municipio_ID) override;
    // Answers from the loaded movements for the loaded competence; any
    // other competence is asked to the database.
    int GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID, const QString &CNES,
                       const QString &CNPJCPF) override;

    static QString Chave(const QString &a, const QString &b);
    static QString Chave(const QString &cnpjcpf, const QString &cnes, int municipioId);

private:
    void Guardar(TMVQuery &query);

    QSet<int> FMunicipios;
    int FCompetencia = -1;
    QHash<QString, QList<int>> FMovimentos; // identification -> keys
};
