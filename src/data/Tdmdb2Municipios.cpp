// Step 1.1.2.0 of the schema upgrade: municipalities missing from old files.
#include "TMVDBUpdate.h"
#include "Tdmdb2.h"

#include <QSqlQuery>

namespace {
// One row of the list below. It carries no state code, because InsertMissingMunicipalities picks
// the state from the row's position, so the order of the list matters.
struct TMunicipioFaltante
{
    int Codigo;
    // UTF-8 bytes, turned into a QString by fromUtf8 at the insert; a Latin-1 conversion would
    // garble names such as "Nazária".
    const char *Nome;
};

// State 22 for the first, 52 for all others.
const TMunicipioFaltante Faltantes[] = {
    {2206720, "Nazária"}, {5217203, "Piranhas"}, {5217302, "Pirenópolis"}, {5217401, "Pires do Rio"},
    {5217609, "Planaltina"}, {5217708, "Pontalina"}, {5218003, "Porangatu"}, {5218052, "Porteirão"},
    {5218102, "Portelândia"}, {5218300, "Posse"}, {5218391, "Professor Jamil"}, {5218508, "Quirinópolis"},
    {5218607, "Rialma"}, {5218706, "Rianápolis"}, {5218789, "Rio Quente"}, {5218805, "Rio Verde"},
    {5218904, "Rubiataba"}, {5219001, "Sanclerlândia"}, {5219100, "Santa Bárbara de Goiás"},
    {5219209, "Santa Cruz de Goiás"}, {5219258, "Santa Fé de Goiás"}, {5219308, "Santa Helena de Goiás"},
    {5219357, "Santa Isabel"}, {5219407, "Santa Rita do Araguaia"}, {5219456, "Santa Rita do Novo Destino"},
    {5219506, "Santa Rosa de Goiás"}, {5219605, "Santa Tereza de Goiás"}, {5219704, "Santa Terezinha de Goiás"},
    {5219712, "Santo Antônio da Barra"}, {5219738, "Santo Antônio de Goiás"},
    {5219753, "Santo Antônio do Descoberto"}, {5219803, "São Domingos"}, {5219902, "São Francisco de Goiás"},
    {5220058, "São João da Paraúna"}, {5220009, "São João d'Aliança"}, {5220108, "São Luís de Montes Belos"},
    {5220157, "São Luíz do Norte"}, {5220207, "São Miguel do Araguaia"}, {5220264, "São Miguel do Passa Quatro"},
    {5220280, "São Patrício"}, {5220405, "São Simão"}, {5220454, "Senador Canedo"}, {5220504, "Serranópolis"},
    {5220603, "Silvânia"}, {5220686, "Simolândia"}, {5220702, "Sítio d'Abadia"}, {5221007, "Taquaral de Goiás"},
    {5221080, "Teresina de Goiás"}, {5221197, "Terezópolis de Goiás"}, {5221304, "Três Ranchos"},
    {5221403, "Trindade"}, {5221452, "Trombas"}, {5221502, "Turvânia"}, {5221551, "Turvelândia"},
    {5221577, "Uirapuru"}, {5221601, "Uruaçu"}, {5221700, "Uruana"}, {5221809, "Urutaí"},
    {5221858, "Valparaíso de Goiás"}, {5221908, "Varjão"}, {5222005, "Vianópolis"}, {5222054, "Vicentinópolis"},
    {5222203, "Vila Boa"}, {5222302, "Vila Propício"},
};
} // namespace

// Counts the stored municipalities and, unless there are enough of them, tries to insert each row
// of the list. Running it again does no harm where the code is already taken, since that insert
// just fails.
void Tdmdb2::InsertMissingMunicipalities(TMVDBUpdate &update)
{
    // Stays 0 when the count cannot be read, so the inserts are then tried rather than skipped.
    int total = 0;
    {
        QSqlQuery count(update.Connection());
        if (count.exec(QStringLiteral("select count(MUNICIPIO_id) as total from Municipio ")) && count.next())
            total = count.value(0).toInt();
    }
    // A file with 5503 rows or more is left alone; one with exactly 5502 still gets the inserts.
    if (total > 5502)
        return;
    // True only for the first row: 2206720 gets UF_ID 22, and 5217203 and the rest get 52. A row
    // put ahead of the first, or one from another state, would be stored under the wrong state.
    bool first = true;
    for (const TMunicipioFaltante &municipio : Faltantes) {
        // Each insert on its own, its failure (a code already there) ignored.
        QSqlQuery insert(update.Connection());
        insert.prepare(QStringLiteral("INSERT INTO MUNICIPIO( MUNICIPIO_ID, NOME, UF_ID, PAIS_ID) VALUES "
                                      "(:pMunicipio_ID, :pNome, :pUF_ID, 1058)"));
        // Bound values need no quoting, which matters for names holding an apostrophe, such as
        // "São João d'Aliança".
        insert.bindValue(QStringLiteral(":pMunicipio_ID"), municipio.Codigo);
        insert.bindValue(QStringLiteral(":pNome"), QString::fromUtf8(municipio.Nome));
        insert.bindValue(QStringLiteral(":pUF_ID"), first ? 22 : 52);
        insert.exec();
        first = false;
    }
}
