#pragma once

#include "lib/IConsultasRegras.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

// Look-ups of one movement import, each loaded once (inside the import's
// transaction) instead of one query per line: the operator's plans and
// registered providers, the municipality register, and the identifications
// of the competence's movements for the rules' duplicate check. Keys compare
// as the database compares text: trailing blanks do not count, letter case
// does, and a NULL never matches.
class TMovimentoImportacaoConsultas : public IConsultasRegras
{
public:
    // Plans, providers and municipalities.
    void Carregar(const QSqlDatabase &db, const QString &operadoraId);
    // The competence's movements as they are now (after a replacing import
    // deleted them, none).
    void CarregarMovimentos(const QSqlDatabase &db, int operadoraCompetenciaId);

    bool MunicipioExiste(int Municipio_ID) override;
    // Answers from the loaded movements for the loaded competence; any
    // other competence is asked to the database.
    int GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID, const QString &CNES,
                       const QString &CNPJCPF) override;

    // Plano_ID of the operator's plan of that type and code; 0 when none.
    int Plano(const QString &tipoPlano, const QString &codigoPlano) const;
    // Prestador_ID of the operator's provider with that CNPJ/CPF, CNES and
    // municipality (the lowest key when several); 0 when none.
    int Prestador(const QString &cnpjcpf, const QString &cnes, int municipioId) const;

    int QuantidadePlanos() const { return static_cast<int>(FPlanos.size()); }
    int QuantidadePrestadores() const { return static_cast<int>(FPrestadores.size()); }

    static QString Chave(const QString &a, const QString &b);
    static QString Chave(const QString &cnpjcpf, const QString &cnes, int municipioId);

private:
    void CarregarPlanos(const QSqlDatabase &db, const QString &operadoraId);
    void CarregarPrestadores(const QSqlDatabase &db, const QString &operadoraId);

    QHash<QString, int> FPlanos;
    QHash<QString, int> FPrestadores;
    QSet<int> FMunicipios;
    int FCompetencia = -1;
    QHash<QString, QList<int>> FMovimentos; // identification -> keys
    QSqlDatabase FDb;
};
