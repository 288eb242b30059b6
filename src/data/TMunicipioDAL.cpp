/*
 * Looks up a municipality's name and state abbreviation with one joined select on the object's own
 * connection.
 */
#include "TMunicipioDAL.h"

#include "MVData.h"

TMunicipioParametro TMunicipioDAL::GetMunicipio(int municipioId)
{
    auto query = MVData::CreateQuery(
        QStringLiteral("select municipio.uf_id, municipio.municipio_id, municipio.uf_id, municipio.nome,\r\n"
                       "uf.uf_id, uf.uf\r\n"
                       " from municipio inner join uf on municipio.uf_id = uf.uf_id \r\n"
                       "where Municipio_ID = :pMunicipio_ID"),
        Connection());
    query->ParamByName(QStringLiteral("pMunicipio_ID"), municipioId);
    query->Open();
    // Starts as "?" and "?". The inner join drops a municipality whose uf_id matches no uf row, so
    // it keeps these defaults too.
    TMunicipioParametro result;
    if (!query->Eof()) {
        result.nome = query->AsString(QStringLiteral("nome"));
        result.uf = query->AsString(QStringLiteral("uf"));
    }
    return result;
}
