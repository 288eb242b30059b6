#pragma once

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

// Look-ups of one movement import, each loaded once at its start (inside the
// import's transaction) instead of one query per line: the operator's plans
// and registered providers. Keys compare as the database compares text:
// trailing blanks do not count, letter case does, and a NULL never matches.
class TMovimentoCSVConsultas
{
public:
    void Carregar(const QSqlDatabase &db, const QString &operadoraId);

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
};
