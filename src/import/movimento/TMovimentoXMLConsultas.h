#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// The look-ups of one movement XML import, loaded once at its start (inside
// the import's transaction) instead of one query per block: the current
// operator's plans by type and code, and its registered providers by
// CNPJ/CPF, CNES and municipality. Keys compare as the database compares
// text (trailing blanks do not count, letter case does) and a NULL column
// never matches.
class TMovimentoXMLConsultas
{
public:
    void Carregar(const QSqlDatabase &db, const QString &operadoraId);

    // Plano_ID of the operator's plan of that type and code; 0 when none.
    int Plano(const QString &tipoPlano, const QString &codigoPlano) const;
    // Prestador_ID of the operator's provider with that identification (the
    // lowest key when several); 0 when none.
    int Prestador(const QString &cnpjcpf, const QString &cnes, int municipioId) const;

    int QuantidadePlanos() const { return static_cast<int>(FPlanos.size()); }
    int QuantidadePrestadores() const { return static_cast<int>(FPrestadores.size()); }

private:
    static QString Chave(const QString &tipo, const QString &codigo);
    static QString Chave(const QString &cnpjcpf, const QString &cnes, int municipioId);

    QHash<QString, int> FPlanos;
    QHash<QString, int> FPrestadores;
};
