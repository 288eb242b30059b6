/*
 * Builds fixed search requests, each made of a caption, a select, two column names from that
 * select and a list of column descriptions split by ";". Nothing is run here and no state is kept.
 */
#include "Tdmdb2Pesquisa.h"

// Grouping by all three selected columns folds identical rows into one.
TPesquisaRequisicao Tdmdb2Pesquisa::Operadora()
{
    return {QStringLiteral("Operadora"),
            QStringLiteral("SELECT Operadora.operadora_id, Operadora.nome, Operadora.cnpj FROM Operadora GROUP BY "
                           "Operadora.operadora_id, Operadora.nome, Operadora.cnpj ORDER BY Operadora.nome"),
            QStringLiteral("operadora_id"),
            QStringLiteral("nome"),
            {QStringLiteral("operadora_id;Código;"), QStringLiteral("nome;Nome;"),
             QStringLiteral("cnpj;CNPJ;##.###.###/####-##;20")}};
}

TPesquisaRequisicao Tdmdb2Pesquisa::Municipio()
{
    // In "UF_ID;UF;;5" the empty third part must stay, so that 5 keeps the fourth place, as 20
    // does after the CNPJ mask above.
    return {QStringLiteral("Municípios"),
            QStringLiteral("select municipio_ID, UF_ID, Nome from Municipio order by nome"),
            QStringLiteral("Municipio_ID"),
            QStringLiteral("nome"),
            {QStringLiteral("Municipio_ID;Código;"), QStringLiteral("UF_ID;UF;;5"), QStringLiteral("nome;Nome")}};
}

TPesquisaRequisicao Tdmdb2Pesquisa::Prestador()
{
    return {QStringLiteral("Prestadores"),
            QStringLiteral("select prestador_id, razaosocial from Prestador order by razaosocial"),
            QStringLiteral("Prestador_ID"),
            QStringLiteral("razaosocial"),
            {QStringLiteral("Prestador_ID;Código;"), QStringLiteral("razaosocial;Razão Social")}};
}
