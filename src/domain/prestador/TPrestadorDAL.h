#pragma once

#include "TPrestadorBaseDAL.h"

#include <QList>
#include <optional>

class TMVQuery;

// Reads and writes providers. Insert takes the operator from the application
// variable "Operadora_ID"; Update keeps the record's own operator. Blank codes
// and empty dates are written as NULL. Database failures raise EMVDatabaseError.
class TPrestadorDAL : public TPrestadorBaseDAL
{
public:
    using TPrestadorBaseDAL::TPrestadorBaseDAL;

    std::optional<TPrestador> Find(int prestador_id);
    // Across every operator; the first row found.
    std::optional<TPrestador> FindPrestadorByCNPJ_CNES_Municipio(const QString &cnpjcpf, const QString &cnes,
                                                                 int Municipio_ID);
    // Movements of the provider in every competence.
    int GetQuantidadeMovimentoPrestador(int prestador_id);
    // A provider of this operator with the same CNPJ/CPF and CNES.
    bool ExisteCNPJCPF_CNES(const QString &cnpjcpf, const QString &cnes, const QString &operadoraId);

    // The caller gives Prestador_ID; an empty contract date is written as NULL.
    void Insert(const TPrestador &prestador);
    void Update(const TPrestador &prestador);
    // Every provider of the operator; their links and movements go by cascade.
    void Excluir(const QString &OperadoraID);

    // Every provider of the operator, ordered by key: for readers of a whole
    // register (reports, imports, validation).
    QList<TPrestador> ListByOperadora(const QString &operadoraId);

    static TPrestador FromQuery(const TMVQuery &query);

private:
    std::optional<TPrestador> First(TMVQuery &query);
};
