#pragma once

#include "lib/IConsultasRegras.h"

#include <QSet>
#include <QSqlDatabase>

// The municipality register read once per provider import (inside its
// transaction), so that the provider rules check each line's municipality
// in memory instead of with one query per line.
class TImportaPrestadorConsultas : public IConsultasRegras
{
public:
    void Carregar(const QSqlDatabase &db);

    bool MunicipioExiste(int Municipio_ID) override { return FMunicipios.contains(Municipio_ID); }
    // Not asked by the provider rules; answered by the database as usual.
    int GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID, int Movimento_ID,
        const QString &CNES, const QString &CNPJCPF) override;

    int QuantidadeMunicipios() const { return static_cast<int>(FMunicipios.size()); }

private:
    QSet<int> FMunicipios;
};
