/*
 * Fills an in-memory set with the municipality keys, so membership is answered without a query,
 * and hands the duplicate-movement lookup to the movement data access class.
 */
#include "TImportaPrestadorConsultas.h"

#include "TMVQuery.h"
#include "movimento/TmovimentoDAL.h"

void TImportaPrestadorConsultas::Carregar(const QSqlDatabase &db)
{
    // Emptied first, so a repeated load keeps no municipality that has since gone.
    FMunicipios.clear();
    TMVQuery query(QStringLiteral("select Municipio_ID from Municipio"), db);
    query.Open();
    for (; !query.Eof(); query.Next())
        FMunicipios.insert(query.AsInteger(QStringLiteral("Municipio_ID")));
}

int TImportaPrestadorConsultas::GetIDDuplicado(int OperadoraCompetencia_ID, int Municipio_ID,
    int Movimento_ID, const QString &CNES, const QString &CNPJCPF)
{
    return TmovimentoDAL().GetIDDuplicado(
        OperadoraCompetencia_ID, Municipio_ID, Movimento_ID, CNES, CNPJCPF);
}
