#pragma once

#include <QString>

#include <memory>

class TMVQuery;

// The queries of the three listings, on the default connection, opened and
// standing on their first row. Every value travels as a bound parameter.
class TRelatorioConsultas
{
public:
    TRelatorioConsultas() = delete;

    // Plans of the operator: of one type ("RPS", "SCPA") or of every type
    // ("T"); the inactive ones only when mostrarInativos. By type, then name.
    static std::unique_ptr<TMVQuery> Planos(const QString &operadoraId, const QString &tipoPlano, bool mostrarInativos);

    // Providers of the operator, by company name (ordem 1) or by
    // municipality and company name (ordem 2).
    static std::unique_ptr<TMVQuery> Prestadores(const QString &operadoraId, int ordem);

    // Inclusions and alterations of the competence (each when asked), by
    // kind and company name; none asked gives no query (nullptr).
    static std::unique_ptr<TMVQuery> MovimentosInclusaoAlteracao(int operadoraCompetenciaId, bool inclusao,
                                                                 bool alteracao);
    // Exclusions and links of the competence (each when asked), with the
    // company name of the matching provider of the competence's operator
    // (empty when none matches); none asked gives no query (nullptr).
    static std::unique_ptr<TMVQuery> MovimentosExclusaoVinculacao(int operadoraCompetenciaId, bool exclusao,
                                                                  bool vinculacao);
};
