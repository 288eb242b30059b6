#pragma once

#include "lib/TConsultasRegrasCarregadas.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// Look-ups of one movement import, each loaded once (inside the import's
// transaction) instead of one query per line: the operator's plans and
// registered providers, besides the rules' municipality register and the
// competence's movement identifications. A NULL plan or provider key never
// matches.
class TMovimentoImportacaoConsultas : public TConsultasRegrasCarregadas
{
public:
    // Plans, providers and municipalities.
    void Carregar(const QSqlDatabase &db, const QString &operadoraId);

    // Plano_ID of the operator's plan of that type and code; 0 when none.
    int Plano(const QString &tipoPlano, const QString &codigoPlano) const;
    // Prestador_ID of the operator's provider with that CNPJ/CPF, CNES and
    // municipality (the lowest key when several); 0 when none.
    int Prestador(const QString &cnpjcpf, const QString &cnes, int municipioId) const;

    int QuantidadePlanos() const { return static_cast<int>(FPlanos.size()); }
    int QuantidadePrestadores() const { return static_cast<int>(FPrestadores.size()); }

private:
    void CarregarPlanos(const QSqlDatabase &db, const QString &operadoraId);
    void CarregarPrestadores(const QSqlDatabase &db, const QString &operadoraId);

    QHash<QString, int> FPlanos;
    QHash<QString, int> FPrestadores;
};
