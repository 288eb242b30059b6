/*
 * Builds the descriptions of two lists, each with its SQL, bound value, key column and visible
 * columns, and runs neither. The field names given to the columns have to be among those the SQL
 * returns. The plan list selects whole rows and shows part of them; the provider list selects just
 * what it shows.
 */
#include "TPlanoLista.h"

TMVListaConsulta TPlanoLista::Planos(const QString &operadoraId)
{
    TMVListaConsulta consulta;
    // Sorting by type first keeps each type together, with RPS before SCPA, and the code orders
    // the plans within a type.
    consulta.Sql = QStringLiteral("select * from Plano where Operadora_ID = :pOperadora_ID order by TipoPlano_ID, "
                                  "CodigoPlano");
    consulta.Parametro(QStringLiteral("pOperadora_ID"), operadoraId);
    // The key is not among the visible columns; it comes with the whole row and identifies the
    // plan behind a line.
    consulta.CampoChave = QStringLiteral("Plano_ID");
    consulta.Colunas = {
        TMVListaColuna::Texto(QStringLiteral("TipoPlano_ID"), QStringLiteral("Tipo"), 6),
        TMVListaColuna::Texto(QStringLiteral("CodigoPlano"), QStringLiteral("Número/Código"), 16),
        TMVListaColuna::Texto(QStringLiteral("Nome"), QStringLiteral("Nome Comercial"), 40),
        TMVListaColuna::Marcador(QStringLiteral("Hospitalar"), QStringLiteral("Hospitalar"), 10),
        TMVListaColuna::Marcador(QStringLiteral("Ambulatorial"), QStringLiteral("Ambulatorial"), 10),
        TMVListaColuna::Marcador(QStringLiteral("Odontologico"), QStringLiteral("Odontológico"), 10),
        TMVListaColuna::Marcador(QStringLiteral("SemBeneficiario"), QStringLiteral("Sem|Beneficiários"), 10),
        TMVListaColuna::Marcador(QStringLiteral("Inativo"), QStringLiteral("Inativo"), 8),
    };
    return consulta;
}

TMVListaConsulta TPlanoLista::PrestadoresVinculados(int planoId)
{
    // The join gives one line for each link row, and an empty list when the plan has no linked
    // provider.
    TMVListaConsulta consulta;
    // The provider's own columns only: the link table repeats Prestador_ID.
    consulta.Sql = QStringLiteral("Select prestador.prestador_id, prestador.cnpjcpf, prestador.razaosocial, "
                                  "prestador.municipio_id from prestador inner join prestadorvinculo on "
                                  "prestador.prestador_ID = prestadorVinculo.prestador_ID where "
                                  "prestadorVinculo.plano_id = :pPlano_id order by prestador.razaosocial");
    consulta.Parametro(QStringLiteral("pPlano_id"), planoId);
    // Lines are keyed by provider, since the plan is the same for all of them.
    consulta.CampoChave = QStringLiteral("prestador_id");
    // The second column can hold a CNPJ or a CPF, which differ in length, so it does not use one
    // fixed mask as the operator list does. The municipality appears as its stored id, because no
    // table with its name is joined.
    consulta.Colunas = {
        TMVListaColuna::Texto(QStringLiteral("prestador_id"), QStringLiteral("ID#"), 8),
        TMVListaColuna::CNPJCPF(QStringLiteral("cnpjcpf"), QStringLiteral("CNPJ/CPF"), 18),
        TMVListaColuna::Texto(QStringLiteral("razaosocial"), QStringLiteral("Razao Social"), 40),
        TMVListaColuna::Texto(QStringLiteral("municipio_id"), QStringLiteral("Municipio"), 10),
    };
    return consulta;
}
