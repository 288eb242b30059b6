#pragma once

#include "lib/IConsultasRegras.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

// The look-ups of one movement XML import, loaded once at its start (inside
// the import's transaction, after the competence was emptied when asked)
// instead of one query per block: the current operator's plans by type and
// code, its registered providers by CNPJ/CPF, CNES and municipality, and for
// the movement rules the municipality register and the identifications of
// the competence's movements. Keys compare as the database compares text
// (trailing blanks do not count, letter case does); a NULL column never
// matches, except in the duplicate check, which reads NULL as empty text.
class TMovimentoXMLConsultas : public IConsultasRegras
{
public:
    void Carregar(const QSqlDatabase &db, const QString &operadoraId, int operadoraCompetenciaId);

    // Plano_ID of the operator's plan of that type and code; 0 when none.
    int Plano(const QString &tipoPlano, const QString &codigoPlano) const;
    // Prestador_ID of the operator's provider with that identification (the
    // lowest key when several); 0 when none.
    int Prestador(const QString &cnpjcpf, const QString &cnes, int municipioId) const;

    bool MunicipioExiste(int Municipio_ID) override;
    // Another competence than the loaded one is asked to the database.
    int GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID, const QString &CNES,
                       const QString &CNPJCPF) override;

    int QuantidadePlanos() const { return static_cast<int>(FPlanos.size()); }
    int QuantidadePrestadores() const { return static_cast<int>(FPrestadores.size()); }

private:
    void CarregarPlanos(const QSqlDatabase &db, const QString &operadoraId);
    void CarregarPrestadores(const QSqlDatabase &db, const QString &operadoraId);
    void CarregarMunicipios(const QSqlDatabase &db);
    void CarregarMovimentos(const QSqlDatabase &db, int operadoraCompetenciaId);
    static QString Chave(const QString &tipo, const QString &codigo);
    static QString Chave(const QString &cnpjcpf, const QString &cnes, int municipioId);

    QHash<QString, int> FPlanos;
    QHash<QString, int> FPrestadores;
    QSet<int> FMunicipios;
    QHash<QString, QList<int>> FMovimentos; // identification -> keys, in key order
    int FCompetencia = 0;
};
